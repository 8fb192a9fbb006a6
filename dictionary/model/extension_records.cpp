/*
 * Steps over the extension at the end of a view, table or field, so that the stream stands at
 * whatever follows it.
 */
#include "dictionary/model/extension_records.h"

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "tolib/record_stream.h"

namespace dictdriver {

bool ReadExtensionRecords(CSRecordStream& stream, DictionaryModelStreamTag tag, DictionaryVersion version) {
  // An absent extension is a success, and the record that was peeked at stays unread.
  if (version.minor == 0 || stream.PeekTag() != static_cast<RecordTag>(tag)) return true;
  const auto record = ReadModelRecord(stream, tag, sizeof(uint16_t));
  if (!record) return false;

  // A view's entries take two records each: a count of 3 skips 6 records there, and 3 elsewhere.
  const size_t records_per_entry = tag == DictionaryModelStreamTag::kViewExtension ? 2 : 1;
  for (size_t left = LoadLittle<uint16_t>(*record) * records_per_entry; left > 0; --left) {
    if (Failed(stream.SkipRecord())) return false;
  }
  return true;
}

}  // namespace dictdriver
