// The driver's surroundings: its folders and its locale.
#pragma once

#include "platform/locale.h"
#include "platform/text.h"

namespace dictdriver {

// The folder of the driver's own file, ending with a separator.
CString GetModuleDirectory();
CString GetPersonalFolderPath();

// The texts of a locale that take no number; platform/locale.h has the others.
enum class LocaleText {
  kDecimalSeparator,
  kThousandsSeparator,
  kCurrencySymbol,
  kAmDesignator,
  kPmDesignator,
  kLanguageAbbreviation,
};

CString GetLocaleString(LocaleText text, platform::LocaleId locale);
inline CString GetUserLocaleString(LocaleText text) {
  return GetLocaleString(text, platform::LocaleId::kUser);
}

}  // namespace dictdriver
