/*
 * Wraps the record stream for the classes of the model: tags are cast to the stream's own tag
 * type, and its error results become an empty optional or false, so the reason for a failure is
 * not passed on.
 */
#include "physdb/schema/model_stream.h"

#include <utility>

#include "tolib/record_stream.h"
#include "tolib/string_record.h"

namespace dictdriver {

std::optional<DictionaryModelStreamTag> PeekModelTag(CSRecordStream& stream) {
  const CSResult<RecordHeader> header = stream.PeekHeader();
  if (!header) return std::nullopt;
  // A tag without an enumerator comes through the cast unchanged, so the result may match none of
  // the names.
  return static_cast<DictionaryModelStreamTag>(header->tag);
}

std::optional<std::vector<uint8_t>> ReadModelRecord(CSRecordStream& stream, DictionaryModelStreamTag tag,
                                                    size_t min_size) {
  CSResult<std::vector<uint8_t>> data = ReadExpectedRecord(stream, static_cast<RecordTag>(tag));
  // The size is checked once here, which lets callers take fixed fields from the data without
  // checking each read.
  if (!data || data->size() < min_size) return std::nullopt;
  return std::move(*data);
}

std::optional<CString> ReadModelText(CSRecordStream& stream, DictionaryModelStreamTag tag) {
  CSResult<CString> text = ReadStringRecord(stream, static_cast<RecordTag>(tag));
  if (!text) return std::nullopt;
  return std::move(*text);
}

bool ReadModelText(CSRecordStream& stream, DictionaryModelStreamTag tag, CString& target) {
  std::optional<CString> text = ReadModelText(stream, tag);
  if (text) target = std::move(*text);
  return text.has_value();
}

bool WriteModelRecord(CSRecordStream& stream, DictionaryModelStreamTag tag, std::span<const uint8_t> data) {
  return !Failed(stream.WriteRecord(static_cast<RecordTag>(tag), data));
}

bool WriteModelText(CSRecordStream& stream, DictionaryModelStreamTag tag, TextView text) {
  return !Failed(WriteStringRecord(stream, static_cast<RecordTag>(tag), text));
}

}  // namespace dictdriver
