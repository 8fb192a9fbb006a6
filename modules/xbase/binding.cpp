#include "modules/xbase/binding.h"

#include <algorithm>
#include <cmath>

#include "modules/xbase/failure.h"

namespace dictdriver::xbase {
namespace {

bool HasName(const Column& column, TextView name) {
  return std::equal(column.name.begin(), column.name.end(), name.begin(), name.end(),
                    [](uint8_t a, char16_t b) { return ToAsciiUpper(a) == ToAsciiUpper(b); });
}

const Column* FindColumn(const DbfLayout& layout, TextView name, size_t likely_position = 0) {
  const std::vector<Column>& columns = layout.columns;
  if (likely_position < columns.size() && HasName(columns[likely_position], name))
    return &columns[likely_position];
  const auto found = std::find_if(columns.begin(), columns.end(),
                                  [&](const Column& column) { return HasName(column, name); });
  return found == columns.end() ? nullptr : &*found;
}

DbValueType CheckedType(uint16_t memory_type) {
  Expect(memory_type == DB_TYPE_UINT16 || memory_type == DB_TYPE_UINT32 || memory_type == DB_TYPE_STRING);
  return DbValueType{memory_type};
}

size_t SizeOf(DbValueType number_type) {
  return number_type == DB_TYPE_UINT16 ? sizeof(uint16_t) : sizeof(uint32_t);
}

uint32_t NumberOf(Record record, const Column* column, DbValueType type) {
  const double largest = type == DB_TYPE_UINT16 ? UINT16_MAX : UINT32_MAX;
  return column ? static_cast<uint32_t>(std::clamp(record.Number(*column).value_or(0), 0.0, largest)) : 0;
}

std::string_view TextOf(Record record, const Column* column, size_t longest) {
  return column ? record.Text(*column).substr(0, longest) : std::string_view();
}

void StoreNumber(MutableBytes field, DbValueType type, uint32_t number) {
  Expect(field.size() >= SizeOf(type));
  if (type == DB_TYPE_UINT16) {
    StoreLittle<uint16_t>(field, 0, static_cast<uint16_t>(number));
  } else {
    StoreLittle<uint32_t>(field, 0, number);
  }
}

void StoreText(MutableBytes field, std::string_view text) {
  std::fill(std::copy(text.begin(), text.end(), field.begin()), field.end(), 0);
}

void AppendSortForm(std::string& key, uint32_t number) {
  for (const int shift : {24, 16, 8, 0}) key += static_cast<char>(number >> shift);
}

void AppendSortForm(std::string& key, std::string_view text) {
  key.append(text.substr(0, text.find_last_not_of(' ') + 1)).push_back('\0');
}

}  // namespace

void FillRecord(Record record, const DbfLayout& layout, const XBaseBindingEntry* const* binding,
                uint8_t* buffer) {
  for (; *binding; ++binding) {
    const XBaseBindingEntry& entry = **binding;
    const Column* column = FindColumn(layout, ViewOf(entry.name), entry.position);
    const MutableBytes field(buffer + entry.offset, entry.size);
    if (entry.type == static_cast<uint16_t>(ColumnType::kMemo)) {
      StoreNumber(field, DB_TYPE_UINT32, column ? record.MemoBlock(*column) : 0);
    } else if (const DbValueType type = CheckedType(entry.memory_type); type == DB_TYPE_STRING) {
      StoreText(field, TextOf(record, column, field.size() > 1 ? field.size() - 1 : field.size()));
    } else {
      StoreNumber(field, type, NumberOf(record, column, type));
    }
  }
}

BoundKey::BoundKey(const XBaseKeyBinding& binding, const DbfLayout& layout) {
  parts_.reserve(binding.count);
  for (const XBaseKeyBindingEntry* entry : std::span(binding.entries, binding.count)) {
    parts_.push_back({FindColumn(layout, ViewOf(entry->name)), CheckedType(entry->memory_type), entry->width,
                      entry->offset});
  }
}

std::string BoundKey::SortFormOf(Record record) const {
  std::string key;
  for (const Part& part : parts_) {
    if (part.memory_type == DB_TYPE_STRING) {
      AppendSortForm(key, TextOf(record, part.column, part.width));
    } else {
      AppendSortForm(key, NumberOf(record, part.column, part.memory_type));
    }
  }
  return key;
}

std::string BoundKey::SortFormOf(const uint8_t* key_buffer) const {
  std::string key;
  for (const Part& part : parts_) {
    const bool is_text = part.memory_type == DB_TYPE_STRING;
    const ByteView field(key_buffer + part.offset, is_text ? part.width : SizeOf(part.memory_type));
    if (is_text) {
      AppendSortForm(key, TerminatedChars(field));
    } else {
      AppendSortForm(key, part.memory_type == DB_TYPE_UINT16 ? LoadLittle<uint16_t>(field)
                                                             : LoadLittle<uint32_t>(field));
    }
  }
  return key;
}

void BoundKey::Fill(Record record, uint8_t* key_buffer) const {
  for (const Part& part : parts_) {
    if (part.memory_type == DB_TYPE_STRING) {
      StoreText({key_buffer + part.offset, part.width}, TextOf(record, part.column, part.width));
    } else {
      StoreNumber({key_buffer + part.offset, SizeOf(part.memory_type)}, part.memory_type,
                  NumberOf(record, part.column, part.memory_type));
    }
  }
}

}  // namespace dictdriver::xbase
