// The physical-database driver modules that get special treatment. Their names are settings: lists separated
// by ";", which are compared without regard to case.
#pragma once

#include <map>

#include "platform/text.h"

namespace dictdriver {

inline constexpr TextView kDriverModulesSection = u"DriverModules";

// The setting "SqlServer". The dictionaries of these modules keep names in square brackets.
bool IsSqlServerModule(TextView module_name);
// The setting "PCDatabase".
bool IsPCDatabaseModule(TextView module_name);
// The settings "DictionaryLocation" and "DirectoryLocation": modules that find their tables through a further
// file.
bool IsDictionaryLocationModule(TextView module_name);
bool IsDirectoryLocationModule(TextView module_name);
// The setting "XBase".
bool IsXBaseModule(TextView module_name);

// What loading a table has to know of its module.
struct ModuleQuirks {
  bool is_sql_server = false;
  bool is_xbase = false;
};

// Reads the settings once for each module of a dictionary, rather than for each table.
class ModuleQuirksCache {
 public:
  ModuleQuirks Of(const CString& module_name);

 private:
  std::map<CString, ModuleQuirks> known_;
};

}  // namespace dictdriver
