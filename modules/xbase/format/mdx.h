// dBASE multiple-index files (.mdx). A file is read whole and written whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/xbase/format/dbf.h"

namespace dictdriver::xbase {

struct Tag {
  std::string name;
  std::string expression;
  bool descending = false;
  bool unique = false;
  std::vector<uint32_t> order;  // record numbers, as the tree lists them
};

// Throws DamagedFile, also for a tree that lists a record twice or one beyond `record_count`.
std::vector<Tag> ReadIndex(ByteView file, uint32_t record_count);

// The key expression of a tag over these columns: a lone column as it is, else "STR(A,8)+B".
std::string KeyExpressionFor(std::span<const Column> columns);

// Whether BuildIndex can compute this key: only sums of columns and of STR(column,width) are known.
bool CanComputeKey(std::string_view expression, const DbfLayout& layout);

// Sets each tag's order from the records, which lie end to end, and answers the file. Equal keys keep the
// order of their records, and deleted records are left out. Nothing when the format cannot hold the tags.
std::optional<Bytes> BuildIndex(std::string_view table_name, std::span<Tag> tags, const DbfLayout& layout,
                                ByteView records);

}  // namespace dictdriver::xbase
