#pragma once

#include <optional>

#include "driver/records/layouts.h"
#include "platform/text.h"

namespace dictdriver::driver {

// Appends the dialog that chooses a dictionary. A host that `has_logon_data` asks because the dictionary at
// `path` has gone, and is offered the cached one.
void AddLogonDialogProperties(DbPropertyCollection& properties, TextView language, bool has_logon_data,
                              const std::optional<CString>& path);

// The same dialog, for what the host has in `info`.
Owned<DbLogonInfo> DescribeDictionaryDialog(const DbLogonInfo& info, TextView report_directory,
                                            TextView language);

// A data source's dialog keeps what the host has been told about the dictionary, for the next logon.
void CarryOverDictionaryProperties(const DbPropertyCollection* host_properties, DbPropertyCollection& dialog);

}  // namespace dictdriver::driver
