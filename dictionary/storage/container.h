// A dictionary file is a record stream that holds the files of its tables, each compressed into a run of
// records under a tag of its own. The runs come in the order of AllTableFiles, without a directory.
#pragma once

#include <cstdint>

#include "dictionary/storage/table_files.h"
#include "dictionary/storage/table_set.h"
#include "platform/text.h"

namespace dictdriver {

// The record tag of a stream.
using DictionaryStreamId = uint16_t;

DictionaryStreamId StreamIdOf(const TableFileId& file);

// Writes the streams of the container at `path` to the table files of `base_name`. What it has written stays
// when it fails. For `tables` without files only the data streams are read.
bool ExtractContainer(TextView path, TextView base_name, DictionaryTableSet& tables);

}  // namespace dictdriver
