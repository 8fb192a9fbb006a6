#include "driver/logon/dictionary_connection.h"

#include <algorithm>
#include <utility>

#include "dictionary/model/open_dictionaries.h"
#include "driver/logon/logon_data.h"
#include "physdb/connection/saved_connection.h"
#include "platform/file_system.h"
#include "tolib/file_record_stream.h"
#include "tolib/memory_record_stream.h"

namespace dictdriver::driver {

DictionaryLogon DictionaryConnection::Logon(const DictionaryRequest& request) {
  DictionaryConnection connection;
  connection.named_path_ = request.path;
  const bool found = (!request.path.empty() && connection.Open(request.path, request.language)) ||
                     ((request.path.empty() || request.allow_cached) && connection.Restore(request));
  if (found) return {std::move(connection)};
  return {.refusal = connection.Refusal(),
          .failure = std::move(connection.failure_),
          .copy_failure = connection.copy_failure_};
}

// The relative path comes first, since a report and its dictionary tend to move together.
bool DictionaryConnection::Restore(const DictionaryRequest& request) {
  CSMemoryRecordStream stream(request.logon_data);
  CSResult<LogonState> saved = ReadSavedConnection(stream);
  if (!saved) return false;
  LogonState& state = state_.emplace(*std::move(saved));

  // A path that the record could not keep whole is no place to look.
  std::optional<CString> resolved;
  if (!state.relative_path.empty()) {
    resolved = ResolvePathAgainstDirectory(request.report_directory, state.relative_path);
    if (resolved && Open(*resolved, request.language)) {
      state.path = *resolved;
      return true;
    }
  }
  if (state.path.empty()) {
    // Where the dictionary once was, as far as is known, is where the copy finds the data that lay beside it.
    state.path = resolved.value_or(CString());
  } else if (Open(state.path, request.language)) {
    return true;
  }

  CSResult<std::optional<CString>> source = ReadMetadataSourceText(stream);
  if (!source) return false;
  metadata_source_ = *std::move(source);
  if (metadata_source_ && Open(state.path, request.language, *metadata_source_)) return true;
  // The copy holds no security entries. It stands in for a file that could not be read, whatever kept it from
  // being read, but never for one whose own records refused it.
  return request.allow_cached && Refusal() == DictionaryRefusal::kNone && Rebuild(stream);
}

bool DictionaryConnection::Rebuild(CSRecordStream& logon_data) {
  copy_failure_ = CopyFailure{.is_missing = true};
  const CSResult<uint16_t> field_count = ReadSavedFieldCount(logon_data);
  if (!field_count || *field_count == 0) return false;
  std::optional<CopyFault> fault;
  const CSResult<RestoredView> restored = RebuildConnectionFromStream(logon_data, *field_count, &fault);
  // A restored view belongs to a dictionary that has views.
  if (restored) return Adopt(restored->dictionary);
  if (fault) copy_failure_ = CopyFailure{.fault = *fault};
  return false;
}

DictionaryRefusal DictionaryConnection::Refusal() const {
  return failure_ ? failure_->opening.refusal : DictionaryRefusal::kNone;
}

bool DictionaryConnection::Open(TextView path, TextView language, std::optional<TextView> metadata_source) {
  // Another name of a file that refused would only repeat what it said.
  const std::optional<platform::FileStatus> file =
      metadata_source ? std::nullopt : platform::GetFileSystem().Status(path);
  if (file && std::ranges::find(refused_files_, file->identity) != refused_files_.end()) return false;

  DictionaryOpening opening = OpenDictionaryAt(path, language, metadata_source);
  const bool has_dictionary = opening.dictionary != nullptr;
  if (Adopt(std::move(opening.dictionary))) return true;
  const bool refused = opening.refusal != DictionaryRefusal::kNone;
  if (refused && file) refused_files_.push_back(file->identity);
  // The first refusal is what the user must mend, whatever the later places lacked.
  if (Refusal() == DictionaryRefusal::kNone) {
    failure_ = OpenFailure{.path = CString(path),
                           .through_component = metadata_source.has_value(),
                           .has_no_view = has_dictionary,
                           .opening = std::move(opening)};
  }
  return false;
}

bool DictionaryConnection::Adopt(RefPtr<Dictionary> dictionary) {
  if (!dictionary || dictionary->GetViewCount() == 0) return false;
  dictionary_ = std::move(dictionary);
  return true;
}

std::optional<Bytes> DictionaryConnection::SaveLogonData(TextView report_directory) {
  CSBufferRecordStream stream;
  LogonState* state = state_ ? &*state_ : nullptr;
  if (!SaveDatabaseToStream(&GetView(), state, metadata_source_, report_directory, named_path_, stream)) {
    return std::nullopt;
  }
  return stream.TakeBytes();
}

}  // namespace dictdriver::driver
