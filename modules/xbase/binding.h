// Moves values between a table's records and the caller's buffers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/xbase/format/dbf.h"
#include "platform/contracts/xbase.h"

namespace dictdriver::xbase {

// `binding` ends with a null.
void FillRecord(Record record, const DbfLayout& layout, const XBaseBindingEntry* const* binding,
                uint8_t* buffer);

// A key binding that has found its columns in a layout, which it borrows.
class BoundKey {
 public:
  BoundKey() = default;
  BoundKey(const XBaseKeyBinding& binding, const DbfLayout& layout);

  // Texts whose byte order is the order of the keys.
  std::string SortFormOf(Record record) const;
  std::string SortFormOf(const uint8_t* key_buffer) const;

  void Fill(Record record, uint8_t* key_buffer) const;

  bool operator==(const BoundKey&) const = default;

 private:
  struct Part {
    const Column* column;  // null when the file lacks it
    DbValueType memory_type;
    uint32_t width;
    uint32_t offset;

    bool operator==(const Part&) const = default;
  };

  std::vector<Part> parts_;
};

}  // namespace dictdriver::xbase
