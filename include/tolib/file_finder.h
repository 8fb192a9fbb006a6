// Finding files along a search list: folders separated by ";".
#pragma once

#include <optional>
#include <vector>

#include "platform/text.h"
#include "tolib/result.h"

namespace dictdriver {

// The places that are searched besides the caller's own folders, in this order.
struct SearchPlaces {
  bool module_directory = false;  // the only one that comes before the caller's
  // A machine-wide setting that names a folder.
  TextView registry_key;
  TextView registry_value;
  bool system_folders = false;
  bool environment_path = false;
};

// One search in progress.
class CSFileFinder {
 public:
  // The name may hold the wildcards "*" and "?".
  CSFileFinder(TextView name, TextView folders, const SearchPlaces& places = {});

  // The next match, folder after folder. kNotOnSearchPath when there is no more.
  CSResult<CString> FindNext(bool full_path = true);

 private:
  void Enter(CString folder);

  CString name_;
  CString folders_left_;
  CString folder_;
  std::vector<CString> matches_left_;  // of folder_, last first
};

// The folders that a finder with these arguments searches, in its order, for telling a user where it looked.
std::vector<CString> SearchFolders(TextView folders, const SearchPlaces& places);

// Each adds nothing when there is nothing to add.
void AppendRegistryPath(CString& list, TextView key, TextView value);
void AppendSystemDirectories(CString& list);
void AppendEnvironmentPath(CString& list);

// Takes the first entry that is not empty off the front of the list.
std::optional<CString> SplitFirstPathEntry(CString& list);

}  // namespace dictdriver
