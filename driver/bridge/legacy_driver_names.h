// Dictionaries name the driver modules of an older generation; the query engine knows them by other names.
// The old names are settings of the section "DriverModules".
#pragma once

#include "platform/text.h"

namespace dictdriver::driver {

// A generic kind such as "odbc", or "qvdb_" and the module's name. Empty for a name that is no legacy one.
CString MapLegacyDriverName(TextView module_name);

// Whether this is the one file driver that cannot log on until it is told where its data is.
bool NeedsLocationToLogOn(TextView driver_name);

}  // namespace dictdriver::driver
