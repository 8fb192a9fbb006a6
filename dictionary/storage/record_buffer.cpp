#include "dictionary/storage/record_buffer.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/code_page.h"
#include "tolib/ansi_text.h"

namespace dictdriver {

RecordBuffer::RecordBuffer(const TableSchema& schema) {
  offsets_.reserve(schema.columns.size() + 1);
  offsets_.push_back(0);
  for (const ColumnSchema& column : schema.columns) offsets_.push_back(offsets_.back() + column.bytes);
  bytes_.resize(offsets_.back());
}

void RecordBuffer::Clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

std::span<uint8_t> RecordBuffer::BytesOf(size_t column) {
  return {bytes_.data() + offsets_[column], bytes_.data() + offsets_[column + 1]};
}

std::span<const uint8_t> RecordBuffer::BytesOf(size_t column) const {
  return {bytes_.data() + offsets_[column], bytes_.data() + offsets_[column + 1]};
}

uint32_t RecordBuffer::GetNumber(size_t column) const {
  const ByteView bytes = BytesOf(column);
  switch (bytes.size()) {
    case sizeof(uint8_t): return bytes.front();
    case sizeof(uint16_t): return LoadLittle<uint16_t>(bytes);
    default: return LoadLittle<uint32_t>(bytes);
  }
}

void RecordBuffer::SetNumber(size_t column, uint32_t value) {
  const MutableBytes bytes = BytesOf(column);
  switch (bytes.size()) {
    case sizeof(uint8_t): return StoreLittle<uint8_t>(bytes, 0, value);
    case sizeof(uint16_t): return StoreLittle<uint16_t>(bytes, 0, value);
    default: return StoreLittle<uint32_t>(bytes, 0, value);
  }
}

CString RecordBuffer::GetText(size_t column) const { return DuplicateAnsiAsWide(BytesOf(column)); }

void RecordBuffer::SetText(size_t column, TextView text) { SetAnsiText(column, ConvertWideToAnsi(text)); }

bool RecordBuffer::SetAnsiText(size_t column, std::string_view text) {
  const MutableBytes bytes = BytesOf(column);
  const std::string_view kept = platform::AnsiPrefix(text, bytes.size() - 1);
  std::fill(std::copy(kept.begin(), kept.end(), bytes.begin()), bytes.end(), 0);
  return kept.size() == text.size();
}

}  // namespace dictdriver
