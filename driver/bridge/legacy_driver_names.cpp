/*
 * Translates legacy module names into the engine's driver names. MapLegacyDriverName strips one of
 * two prefixes, then looks for a generic kind and otherwise builds a native name from the rest.
 * The prefixes, stems and markers come from settings with defaults, while the resulting generic
 * names are fixed.
 */
#include "driver/bridge/legacy_driver_names.h"

#include "physdb/schema/driver_modules.h"
#include "platform/settings.h"
#include "tolib/text_compare.h"

namespace dictdriver::driver {
namespace {

struct NameSetting {
  CString Read() const { return platform::ReadSetting(kDriverModulesSection, key, default_value); }

  TextView key;
  TextView default_value;
};

constexpr NameSetting kPrefix{u"LegacyPrefix", u"lg"};
constexpr NameSetting kSecondPrefix{u"LegacySecondPrefix", u"lx"};
constexpr NameSetting kLongMarker{u"LegacyLongMarker", u"nt"};
constexpr NameSetting kShortMarker{u"LegacyShortMarker", u"n"};
constexpr NameSetting kLocatedFileDatabase{u"LocatedFileDatabase", u"lgpcdb"};

constexpr TextView kNativeDriverPrefix = u"qvdb_";

struct GenericKind {
  NameSetting stem;  // how the module's name goes on after either prefix
  TextView driver_name;
};

// A stem matches by its start and the first row that fits wins, so order matters once settings
// make stems overlap. With the defaults, "lgodbc32" gives "odbc".
constexpr GenericKind kGenericKinds[] = {
    {{u"LegacyOdbc", u"odbc"}, u"odbc"},
    {{u"LegacySqlServer", u"server"}, u"odbc"},
    {{u"LegacyOracle", u"oracle"}, u"oracle"},
    {{u"LegacyOleDb", u"oledb"}, u"ado"},
    {{u"LegacyOleDbServer", u"dbserver"}, u"ado"},
    {{u"LegacyFileSystem", u"files"}, u"filesystem"},
    {{u"LegacyDao", u"dao"}, u"dao"},
    {{u"LegacySecondDao", u"pcdao"}, u"dao"},
};

bool StartsWith(TextView text, TextView start) {
  // An empty text is the start of every text, so without this test an empty setting would match
  // every name.
  return !start.empty() && StartsWithText(text, start, /*case_sensitive=*/false);
}

bool RemoveStart(TextView& text, TextView start) {
  if (!StartsWith(text, start)) return false;
  text.remove_prefix(start.size());
  return true;
}

}  // namespace

CString MapLegacyDriverName(TextView module_name) {
  const CString prefix = kPrefix.Read();
  TextView stem = module_name;
  if (!RemoveStart(stem, prefix) && !RemoveStart(stem, kSecondPrefix.Read())) return {};
  for (const GenericKind& kind : kGenericKinds) {
    if (StartsWith(stem, kind.stem.Read())) return CString(kind.driver_name);
  }
  const CString marker = RemoveStart(stem, kLongMarker.Read()) ? kShortMarker.Read() : CString();
  // The first prefix is written back even if the second one matched. With the defaults, "lxabc"
  // gives "qvdb_lgabc", and "lgntabc" gives "qvdb_lgnabc", its long marker replaced by the short
  // one.
  return CString(kNativeDriverPrefix).append(prefix).append(marker).append(stem);
}

bool NeedsLocationToLogOn(TextView driver_name) {
  // The setting holds a module name, so it is mapped the same way before comparing; the default
  // becomes "qvdb_lgpcdb".
  return CompareText(driver_name, MapLegacyDriverName(kLocatedFileDatabase.Read())) == 0;
}

}  // namespace dictdriver::driver
