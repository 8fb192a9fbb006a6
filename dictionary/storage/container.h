// A dictionary file is a record stream that holds the files of its tables, each compressed into a run of
// records under a tag of its own. The runs come in the order of AllTableFiles, without a directory.
#pragma once

#include <cstdint>

#include "dictionary/storage/table_files.h"
#include "dictionary/storage/table_set.h"
#include "platform/text.h"
#include "tolib/record_stream.h"

namespace dictdriver {

// The record tag of a stream.
using DictionaryStreamId = uint16_t;

DictionaryStreamId StreamIdOf(const TableFileId& file);

// Whether the stream begins as a container does, with a sound record of its first stream. Does not move.
bool StartsAsContainer(CSRecordStream& container);

enum class ExtractionFault : uint8_t {
  kNone,
  kDamaged,     // a stream that the reader needs is missing or damaged
  kTooLarge,    // the streams expand to more than the limit of the settings
  kNotWritten,  // a table file could not be written
};

// Writes the streams of `container` to the table files of `base_name`. What it has written stays when it
// fails. For `tables` without files only the data streams are read. Without the compression module, which
// the caller makes sure of, every stream would count as damaged.
ExtractionFault ExtractContainer(CSRecordStream& container, TextView base_name, DictionaryTableSet& tables);

}  // namespace dictdriver
