#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/xbase/binding.h"
#include "modules/xbase/table.h"

namespace dictdriver::xbase {

// A place among the live records of a table, in the order of one tag. The reads answer a record number, and
// nothing at the end.
class TagCursor {
 public:
  // Borrows the table.
  TagCursor(Table& table, std::string tag_name) : table_(table), tag_name_(std::move(tag_name)) {}

  // Precedes each read.
  const BoundKey& Bind(const XBaseKeyBinding& binding);

  std::optional<uint32_t> Next(bool from_start);
  std::optional<uint32_t> Seek(const uint8_t* key_buffer, XBaseReadMode mode);

 private:
  // A tree may be ordered in a way of its own, so a search goes through the records sorted by their columns.
  struct SearchEntry {
    std::string key;
    uint32_t place;
    uint32_t first_place_from_here;  // the least place among this entry and those after it
  };

  void LoadOrder();
  void BuildSearch();

  Table& table_;
  std::string tag_name_;
  BoundKey key_;
  std::optional<uint32_t> loaded_record_count_;
  std::vector<uint32_t> order_;
  std::vector<SearchEntry> search_;  // built by the first seek
  size_t next_place_ = 0;
};

}  // namespace dictdriver::xbase
