#pragma once

#include <optional>
#include <vector>

#include "dictionary/model/dictionary.h"
#include "driver/logon/open_failure.h"
#include "physdb/connection/logon_state.h"
#include "platform/bytes.h"
#include "platform/file_system.h"

namespace dictdriver::driver {

// The ways in which a logon may find its dictionary.
struct DictionaryRequest {
  CString path;  // tried first, unless it is empty
  ByteView logon_data;
  CString report_directory;
  bool allow_cached = false;  // the logon data may stand in for the path, and its copy for the file
  TextView language;
};

struct DictionaryLogon;

// An open dictionary, seen through its first view, and how it was found.
class DictionaryConnection {
 public:
  // No connection when none of the ways leads to a dictionary that has a view.
  static DictionaryLogon Logon(const DictionaryRequest& request);

  DictionaryView& GetView() const { return *dictionary_->GetView(0); }

  // The path that the host named, or else the one in its logon data. Empty when there is neither.
  const CString& GetServerName() const { return named_path_.empty() ? GetDictionaryPath() : named_path_; }
  // The other way round. This is where the dictionary was found, or where it once was.
  const CString& GetDictionaryPath() const { return state_ ? state_->path : named_path_; }

  // What the host keeps for its next logon. Nothing when it cannot be written.
  std::optional<Bytes> SaveLogonData(TextView report_directory);

 private:
  DictionaryConnection() = default;

  bool Restore(const DictionaryRequest& request);
  bool Rebuild(CSRecordStream& logon_data);
  // A refusal is final for the file that refused, under whatever name, but not for other places.
  bool Open(TextView path, TextView language, std::optional<TextView> metadata_source = std::nullopt);
  // That of the first file that refused itself.
  DictionaryRefusal Refusal() const;
  bool Adopt(RefPtr<Dictionary> dictionary);

  RefPtr<Dictionary> dictionary_;
  CString named_path_;
  std::optional<LogonState> state_;
  std::optional<CString> metadata_source_;
  std::vector<platform::FileIdentity> refused_files_;
  // The first refusal, or else the last place where it looked.
  std::optional<OpenFailure> failure_;
  std::optional<CopyFailure> copy_failure_;
};

// A connection, or why there is none.
struct DictionaryLogon {
  std::optional<DictionaryConnection> connection;
  // Set when a dictionary was read and refused. The other places are still tried, but the copy in the logon
  // data never stands in for it.
  DictionaryRefusal refusal = DictionaryRefusal::kNone;
  // The file that refused, or else the last place where it looked, when it looked for a file at all.
  std::optional<OpenFailure> failure;
  // When the copy in the logon data was allowed to stand in, and did not.
  std::optional<CopyFailure> copy_failure;
};

}  // namespace dictdriver::driver
