// Where the host's logon information says that the dictionary is.
#pragma once

#include <optional>

#include "dictdriver/logon.h"
#include "platform/bytes.h"
#include "platform/text.h"

namespace dictdriver::driver {

// Empty for a record that has none, or is too short to hold any.
ByteView LogonDataOf(const DbLogonInfo* info);
const DbPropertyCollection* PropertiesOf(const DbLogonInfo* info);

// The folder of the host's report, ending with a separator: the one that it uses already, else "\".
CString ReportDirectory(const char16_t* directory);

// Nothing when the relative path climbs above the root.
std::optional<CString> ResolvePathAgainstDirectory(TextView base_directory, TextView stored_path);

// The saved path, or failing that the saved relative one. Nothing without logon data that can be read.
std::optional<CString> GetDictionaryPathFromLogonData(const DbLogonInfo* info, TextView report_directory);

// Without regard to case, and with "/" and "\" as one, as the driver compares every path.
bool IsSameDictionaryPath(TextView a, TextView b);

// The location among the properties, or failing that the one in the logon data.
std::optional<CString> GetDictionaryLocation(const DbLogonInfo* info, TextView report_directory);

}  // namespace dictdriver::driver
