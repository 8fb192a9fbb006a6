#include "tolib/extras/host_language.h"

#include <atomic>

#include "tolib/error_chain.h"

namespace dictdriver {
namespace {

struct LanguageAtom {
  HostLanguage language;
  TextView code;
  std::atomic<int> count = 0;
};

constinit LanguageAtom atoms[] = {
    {HostLanguage::kGerman, u"de"},     {HostLanguage::kEnglish, u"en"}, {HostLanguage::kSpanish, u"es"},
    {HostLanguage::kFrench, u"fr"},     {HostLanguage::kItalian, u"it"}, {HostLanguage::kJapanese, u"ja"},
    {HostLanguage::kPortuguese, u"pt"},
};

void Count(HostLanguage language, int change) {
  for (LanguageAtom& atom : atoms) {
    if (atom.language != language) continue;
    int count = atom.count;
    while (count + change >= 0 && !atom.count.compare_exchange_weak(count, count + change)) {
    }
  }
}

const LanguageAtom* FirstAnnounced() {
  for (const LanguageAtom& atom : atoms) {
    if (atom.count > 0) return &atom;
  }
  return nullptr;
}

}  // namespace

void AddHostLanguageAtom(HostLanguage language) { Count(language, 1); }

void DeleteHostLanguageAtom(HostLanguage language) { Count(language, -1); }

std::optional<HostLanguage> GetHostLanguage() {
  const LanguageAtom* atom = FirstAnnounced();
  if (!atom) return std::nullopt;
  return atom->language;
}

CSResult<std::unique_ptr<CSResourceLibrary>> FindResourceLibrary(TextView prefix) {
  const LanguageAtom* host = FirstAnnounced();
  const CString user_locale = FromUtf8(platform::UserLocaleName());
  const TextView user_language = TextView(user_locale).substr(0, user_locale.find(u'_'));
  for (const TextView code : {kOverridingLanguage, host ? host->code : TextView(), user_language}) {
    if (auto library = LoadLanguageModule(prefix, code)) return library;
  }
  return SetError(CSErrorCode::kModuleRefused);
}

}  // namespace dictdriver
