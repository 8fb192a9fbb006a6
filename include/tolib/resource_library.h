#pragma once

#include <memory>
#include <optional>

#include "tolib/driver_texts.h"
#include "tolib/library.h"

namespace dictdriver {

// Holds a language module. It refuses one of another version.
class CSResourceLibrary final : public CSLibrary {
 public:
  using CSLibrary::CSLibrary;

  // The text lives as long as the module stays loaded.
  std::optional<TextView> LoadString(MessageId id) const;

 private:
  CSErrorCode OnLoad() override;
};

// "<folder><base name>_res_", to which a language code and the extension are added. Empty arguments stand for
// the driver's own folder and name.
CString LanguageModulePrefix(TextView folder = {}, TextView base_name = {});

// The module of this code, when there is one, serves every language.
inline constexpr TextView kOverridingLanguage = u"xx";

// Only lower-case letters, digits, "-" and "_", so that a host's code cannot lead to another file.
bool IsLanguageCode(TextView code);

// Null, with the thread's error chain untouched, when `code` is no language code or has no usable module.
std::unique_ptr<CSResourceLibrary> LoadLanguageModule(TextView prefix, TextView code);

}  // namespace dictdriver
