// Why a logon found no dictionary where it looked, told so that a user can mend it.
#pragma once

#include <optional>
#include <vector>

#include "dictionary/model/open_dictionaries.h"
#include "physdb/connection/database.h"
#include "platform/text.h"

namespace dictdriver::driver {

// The last place where a logon looked for its dictionary, and what it found there.
struct OpenFailure {
  CString path;  // with the name of a view after a line feed, for a metadata source
  bool through_component = false;
  bool has_no_view = false;  // it opened, but holds nothing that a connection can use
  DictionaryOpening opening;
};

// Why the copy of the dictionary in logon data did not stand in for the file.
struct CopyFailure {
  bool is_missing = false;  // the logon data holds none
  CopyFault fault;
};

// A sentence that names the file and the cause.
CString DescribeOpenFailure(const OpenFailure& failure);
CString DescribeCopyFailure(const CopyFailure& failure);

// The settings that may have made the open fail.
std::vector<TextView> SettingsBehind(const OpenFailure& failure);
std::vector<TextView> SettingsBehind(const CopyFailure& failure);

}  // namespace dictdriver::driver
