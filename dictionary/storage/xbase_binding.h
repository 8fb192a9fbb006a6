#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "dictionary/storage/record_buffer.h"
#include "dictionary/storage/table_schemas.h"
#include "platform/contracts/xbase.h"

namespace dictdriver {

// Records, and the null-terminated array of their addresses in which the xBase module takes them.
template <typename T>
class AddressedRecords {
 public:
  explicit AddressedRecords(std::vector<T> records) : records_(std::move(records)) {
    addresses_.reserve(records_.size() + 1);
    for (const T& record : records_) addresses_.push_back(&record);
    addresses_.push_back(nullptr);
  }
  AddressedRecords(AddressedRecords&&) noexcept = default;

  const T* const* Addresses() const { return addresses_.data(); }
  uint32_t Count() const { return static_cast<uint32_t>(records_.size()); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

 private:
  std::vector<T> records_;
  std::vector<const T*> addresses_;
};

// Tells the module where a table's columns go in `record`, and how the keys of its tags are laid out.
class XBaseBinding {
 public:
  XBaseBinding(const TableSchema& schema, const RecordBuffer& record);

  const XBaseBindingEntry* const* Columns() const { return columns_.Addresses(); }
  const AddressedRecords<XBaseKeyBindingEntry>& Key(size_t tag) const { return keys_[tag]; }

 private:
  AddressedRecords<XBaseBindingEntry> columns_;
  std::vector<AddressedRecords<XBaseKeyBindingEntry>> keys_;
};

// Tells the module which columns and tags a new table has.
class XBaseDefinition {
 public:
  explicit XBaseDefinition(const TableSchema& schema);

  const AddressedRecords<XBaseFieldDescriptor>& Fields() const { return fields_; }
  const AddressedRecords<XBaseTagDescriptor>& Tags() const { return tags_; }

 private:
  std::vector<XBaseTagDescriptor> DescribeTags(const TableSchema& schema);

  AddressedRecords<XBaseFieldDescriptor> fields_;
  std::vector<std::vector<const XBaseFieldDescriptor*>> key_fields_;  // of each tag
  AddressedRecords<XBaseTagDescriptor> tags_;
};

}  // namespace dictdriver
