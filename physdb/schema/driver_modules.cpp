/*
 * Answers whether a driver module belongs to a group by looking for its name in a list from the
 * settings. Each group pairs a setting's key with the list used by default, and each group test
 * reads its setting anew; only the quirks cache keeps answers between calls.
 */
#include "physdb/schema/driver_modules.h"

#include <algorithm>

#include "platform/settings.h"
#include "tolib/extras/text_scan.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

struct ModuleSetting {
  TextView key;
  TextView default_names;
};

constexpr ModuleSetting kSqlServerModules{u"SqlServer", u"lgserver;lgdbserver"};
constexpr ModuleSetting kPCDatabaseModules{u"PCDatabase", u"lgpcdb;lgdao"};
constexpr ModuleSetting kDictionaryLocationModules{u"DictionaryLocation", u"lgdict;lgisam;lgrecord"};
constexpr ModuleSetting kDirectoryLocationModules{u"DirectoryLocation", u"lgpcdb;lgdao"};
constexpr ModuleSetting kXBaseModules{u"XBase", u"lgxbase"};

// Compares whole list entries, so with "lgpcdb;lgdao" the name "LGDAO" matches and "lgda" does
// not.
bool IsAmong(const ModuleSetting& setting, TextView module_name) {
  const CString names = platform::ReadSetting(kDriverModulesSection, setting.key, setting.default_names);
  return std::ranges::any_of(SplitTextToList(names, u";"),
                             [&](TextView name) { return CompareTextNoCase(name, module_name) == 0; });
}

}  // namespace

bool IsSqlServerModule(TextView module_name) { return IsAmong(kSqlServerModules, module_name); }

bool IsPCDatabaseModule(TextView module_name) { return IsAmong(kPCDatabaseModules, module_name); }

bool IsDictionaryLocationModule(TextView module_name) {
  return IsAmong(kDictionaryLocationModules, module_name);
}

bool IsDirectoryLocationModule(TextView module_name) {
  return IsAmong(kDirectoryLocationModules, module_name);
}

bool IsXBaseModule(TextView module_name) { return IsAmong(kXBaseModules, module_name); }

// Keeps the first answer for a name, so a setting that changes later has no effect on modules
// already known to this cache.
ModuleQuirks ModuleQuirksCache::Of(const CString& module_name) {
  if (const auto found = known_.find(module_name); found != known_.end()) return found->second;
  const ModuleQuirks quirks{IsSqlServerModule(module_name), IsXBaseModule(module_name)};
  known_.emplace(module_name, quirks);
  return quirks;
}

}  // namespace dictdriver
