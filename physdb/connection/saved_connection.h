// Logon data: the state of a connection, which the host keeps in its report and hands back at the next logon.
// It names the dictionary's file, lists the view's fields, and holds a compressed copy of the whole model for
// the day on which the file is gone.
//
// The readers follow each other: ReadSavedConnection, ReadMetadataSourceText, ReadSavedFieldCount and
// RebuildConnectionFromStream.
#pragma once

#include <cstdint>
#include <optional>

#include "dictionary/model/dictionary.h"
#include "physdb/connection/database.h"
#include "physdb/connection/logon_state.h"
#include "platform/ref_ptr.h"
#include "platform/text.h"
#include "tolib/record_stream.h"
#include "tolib/result.h"

namespace dictdriver {

// `state` is that of a connection which came from logon data: it is saved again with the view's id, which it
// receives, and with `metadata_source`. Without one, the paths are made from `dictionary_path` and
// `report_directory`, which ends with a separator.
//
// Succeeds also when the fields or the copy could not be written: the copy is a cache.
bool SaveDatabaseToStream(DictionaryView* view, LogonState* state,
                          const std::optional<CString>& metadata_source, TextView report_directory,
                          TextView dictionary_path, CSRecordStream& stream);

// No text, with the record unread, when another record comes next. kGeneralFailure when there is none, or the
// text cannot be read.
CSResult<std::optional<CString>> ReadMetadataSourceText(CSRecordStream& stream);

// kGeneralFailure unless the count comes next.
CSResult<uint16_t> ReadSavedFieldCount(CSRecordStream& stream);

struct RestoredView {
  RefPtr<Dictionary> dictionary;  // a new one, which is not shared and has no file
  DictionaryView* view = nullptr;
};

// kDictionaryNotLoaded when there is no sound copy with a view; `fault` then learns why, unless there is no
// copy at all.
CSResult<RestoredView> RebuildConnectionFromStream(CSRecordStream& stream, uint16_t field_count,
                                                   std::optional<CopyFault>* fault = nullptr);

}  // namespace dictdriver
