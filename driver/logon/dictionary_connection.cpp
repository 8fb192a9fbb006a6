#include "driver/logon/dictionary_connection.h"

#include <utility>

#include "dictionary/model/open_dictionaries.h"
#include "driver/logon/logon_data.h"
#include "physdb/connection/saved_connection.h"
#include "tolib/file_record_stream.h"
#include "tolib/memory_record_stream.h"

namespace dictdriver::driver {

DictionaryLogon DictionaryConnection::Logon(const DictionaryRequest& request) {
  DictionaryConnection connection;
  connection.named_path_ = request.path;
  if (!request.path.empty()) {
    if (connection.Open(request.path, request.language)) return {std::move(connection)};
    if (!request.allow_cached || connection.refusal_ != DictionaryRefusal::kNone) {
      return {.refusal = connection.refusal_, .failure = std::move(connection.failure_)};
    }
  }
  if (!connection.Restore(request)) {
    return {.refusal = connection.refusal_, .failure = std::move(connection.failure_)};
  }
  return {std::move(connection)};
}

// The relative path comes first, since a report and its dictionary tend to move together.
bool DictionaryConnection::Restore(const DictionaryRequest& request) {
  CSMemoryRecordStream stream(request.logon_data);
  CSResult<LogonState> saved = ReadSavedConnection(stream);
  if (!saved) return false;
  LogonState& state = state_.emplace(*std::move(saved));

  const auto resolved = ResolvePathAgainstDirectory(request.report_directory, state.relative_path);
  if (resolved && Open(*resolved, request.language)) {
    state.path = *resolved;
    return true;
  }
  if (Open(state.path, request.language)) return true;

  CSResult<std::optional<CString>> source = ReadMetadataSourceText(stream);
  if (!source) return false;
  metadata_source_ = *std::move(source);
  if (metadata_source_ && Open(state.path, request.language, *metadata_source_)) return true;
  // The copy holds no security entries. It stands in for a file that could not be read, whatever kept it from
  // being read, but never for one whose own records refused it.
  return request.allow_cached && refusal_ == DictionaryRefusal::kNone && Rebuild(stream);
}

bool DictionaryConnection::Rebuild(CSRecordStream& logon_data) {
  const CSResult<uint16_t> field_count = ReadSavedFieldCount(logon_data);
  if (!field_count || *field_count == 0) return false;
  const CSResult<RestoredView> restored = RebuildConnectionFromStream(logon_data, *field_count);
  return restored && Adopt(restored->dictionary);
}

bool DictionaryConnection::Open(TextView path, TextView language, std::optional<TextView> metadata_source) {
  if (refusal_ != DictionaryRefusal::kNone) return false;
  DictionaryOpening opening = OpenDictionaryAt(path, language, metadata_source);
  refusal_ = opening.refusal;
  const bool has_dictionary = opening.dictionary != nullptr;
  if (Adopt(std::move(opening.dictionary))) return true;
  failure_ = OpenFailure{.path = CString(path),
                         .through_component = metadata_source.has_value(),
                         .has_no_view = has_dictionary,
                         .opening = std::move(opening)};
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
