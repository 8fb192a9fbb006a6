#pragma once

#include <optional>

#include "dictionary/model/dictionary.h"
#include "physdb/connection/logon_state.h"
#include "platform/bytes.h"

namespace dictdriver::driver {

// The ways in which a logon may find its dictionary.
struct DictionaryRequest {
  CString path;  // tried first, unless it is empty
  ByteView logon_data;
  CString report_directory;
  bool allow_cached = false;  // the logon data may stand in for the path, and its copy for the file
  TextView language;
};

// An open dictionary, seen through its first view, and how it was found.
class DictionaryConnection {
 public:
  // Nothing when none of the ways leads to a dictionary that has a view.
  static std::optional<DictionaryConnection> Logon(const DictionaryRequest& request);

  DictionaryView& GetView() const { return *dictionary_->GetView(0); }

  // The path that the host named, or else the one in its logon data.
  const CString& GetServerName() const { return named_path_.empty() ? GetDictionaryPath() : named_path_; }
  // The other way round. This is where the dictionary was found, or where it once was.
  const CString& GetDictionaryPath() const { return state_ ? state_->path : named_path_; }

  // What the host keeps for its next logon. Nothing when it cannot be written.
  std::optional<Bytes> SaveLogonData(TextView report_directory);

 private:
  DictionaryConnection() = default;

  bool Restore(const DictionaryRequest& request);
  bool Rebuild(CSRecordStream& logon_data);
  bool Adopt(RefPtr<Dictionary> dictionary);

  RefPtr<Dictionary> dictionary_;
  CString named_path_;
  std::optional<LogonState> state_;
  std::optional<CString> metadata_source_;
};

}  // namespace dictdriver::driver
