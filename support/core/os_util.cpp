#include "tolib/os_util.h"

#include "platform/folders.h"

namespace dictdriver {

CString GetModuleDirectory() { return platform::DriverFolder(); }

CString GetPersonalFolderPath() { return platform::DocumentsFolder(); }

CString GetLocaleString(LocaleText text, platform::LocaleId locale) {
  switch (text) {
    case LocaleText::kDecimalSeparator: return platform::DecimalSeparator(locale);
    case LocaleText::kThousandsSeparator: return platform::ThousandsSeparator(locale);
    case LocaleText::kCurrencySymbol: return platform::CurrencySymbol(locale);
    case LocaleText::kAmDesignator: return platform::AmDesignator(locale);
    case LocaleText::kPmDesignator: return platform::PmDesignator(locale);
    case LocaleText::kLanguageAbbreviation: return platform::LanguageAbbreviation(locale);
  }
  return {};
}

}  // namespace dictdriver
