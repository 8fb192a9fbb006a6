/*
 * Translates a table schema into the descriptor arrays that the xBase module takes, one set for
 * reading records and one for creating a table. Entries hold bare pointers to the characters of
 * the schema's names, which must outlive the binding or definition. A column's position in
 * schema.columns ties its descriptors to its place in the record.
 */
#include "dictionary/storage/xbase_binding.h"

namespace dictdriver {
namespace {

uint16_t MemoryTypeOf(const ColumnSchema& column) {
  switch (column.kind) {
    case ColumnKind::kUInt16: return DB_TYPE_UINT16;
    case ColumnKind::kUInt32: return DB_TYPE_UINT32;
    default: return DB_TYPE_STRING;
  }
}

uint16_t TypeLetterOf(const ColumnSchema& column) { return static_cast<uint16_t>(column.FieldType()); }

std::vector<XBaseBindingEntry> BindColumns(const TableSchema& schema, const RecordBuffer& record) {
  std::vector<XBaseBindingEntry> entries;
  for (const ColumnSchema& column : schema.columns) {
    const auto position = static_cast<uint16_t>(entries.size());
    entries.push_back({column.name.data(), MemoryTypeOf(column), position,
                       static_cast<uint16_t>(record.OffsetOf(position)), column.width, TypeLetterOf(column),
                       column.bytes});
  }
  return entries;
}

// Offsets run on from the byte sizes of the columns before, without padding: key columns of 2 and
// 4 bytes get offsets 0 and 2. PackKey writes its values there.
std::vector<XBaseKeyBindingEntry> BindKey(const TableSchema& schema, const TagSchema& tag) {
  std::vector<XBaseKeyBindingEntry> entries;
  uint32_t offset = 0;
  for (const size_t position : schema.KeyColumns(tag)) {
    const ColumnSchema& column = schema.columns[position];
    entries.push_back({column.name.data(), MemoryTypeOf(column), column.width, offset});
    offset += column.bytes;
  }
  return entries;
}

std::vector<XBaseFieldDescriptor> DescribeFields(const TableSchema& schema) {
  std::vector<XBaseFieldDescriptor> fields;
  for (const ColumnSchema& column : schema.columns) {
    fields.push_back({column.name.data(), TypeLetterOf(column), column.width, 0});
  }
  return fields;
}

}  // namespace

XBaseBinding::XBaseBinding(const TableSchema& schema, const RecordBuffer& record)
    : columns_(BindColumns(schema, record)) {
  keys_.reserve(schema.tags.size());
  for (const TagSchema& tag : schema.tags) keys_.emplace_back(BindKey(schema, tag));
}

XBaseDefinition::XBaseDefinition(const TableSchema& schema)
    : fields_(DescribeFields(schema)), tags_(DescribeTags(schema)) {}

// Runs while tags_ is being initialised, so fields_ and key_fields_ have to stay declared before
// it.
std::vector<XBaseTagDescriptor> XBaseDefinition::DescribeTags(const TableSchema& schema) {
  std::vector<XBaseTagDescriptor> tags;
  key_fields_.reserve(schema.tags.size());
  for (const TagSchema& tag : schema.tags) {
    std::vector<const XBaseFieldDescriptor*>& keys = key_fields_.emplace_back();
    uint32_t key_length = 0;
    for (const size_t position : schema.KeyColumns(tag)) {
      keys.push_back(fields_.Addresses()[position]);
      // Adds up widths, not the byte sizes that BindKey uses: widths 5 and 10 give a length of 15.
      key_length += keys.back()->width;
    }
    // The tag keeps the address of the list's storage, so it is taken after the last key is added;
    // a later push_back could move it.
    tags.push_back({tag.name.data(), key_length, static_cast<uint32_t>(keys.size()), keys.data()});
  }
  return tags;
}

}  // namespace dictdriver
