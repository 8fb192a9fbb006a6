#pragma once

#include "dictionary/storage/dictionary_version.h"
#include "physdb/schema/model_stream.h"

namespace dictdriver {

// A view, a table or a field in a saved model may end with an extension record, which announces further
// records. The model has no use for them, so this passes over them all. It fails only when they are damaged.
bool ReadExtensionRecords(CSRecordStream& stream, DictionaryModelStreamTag tag, DictionaryVersion version);

}  // namespace dictdriver
