// The language that a host has announced to everything in its process.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/locale.h"
#include "tolib/resource_library.h"
#include "tolib/result.h"

namespace dictdriver {

// By their numbers in a locale id.
enum class HostLanguage : uint16_t {
  kGerman = 7,
  kEnglish = 9,
  kSpanish = 10,
  kFrench = 12,
  kItalian = 16,
  kJapanese = 17,
  kPortuguese = 22,
};

// Announcements are counted: each is taken back once. Any other language is ignored.
void AddHostLanguageAtom(HostLanguage language);
void DeleteHostLanguageAtom(HostLanguage language);
// Of several, the first in the order above.
std::optional<HostLanguage> GetHostLanguage();

// The module that serves every language, else that of the host's language, else that of the user's.
// kModuleRefused when none loads. The prefix is that of LanguageModulePrefix.
CSResult<std::unique_ptr<CSResourceLibrary>> FindResourceLibrary(TextView prefix);

}  // namespace dictdriver
