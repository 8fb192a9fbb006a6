/*
 * One shared manager finds a text by id and language, first in a language module and then in the
 * built-in table. Modules are loaded on first use and cached by normalized code, with one mutex
 * guarding both cache and prefix. Initialize must come first, since lookups return empty text
 * without a prefix.
 */
#include "tolib/resource_strings.h"

#include <utility>

#include "tolib/resource_library.h"
#include "tolib/sstringimpl.h"

namespace dictdriver {
namespace {

constexpr size_t kBareLanguageLength = 2;

CString NormalizedLanguageCode(TextView language) {
  CSStringW code(language);
  code.MakeLower();
  code.Trim();
  return CString(code.view());
}

}  // namespace

ResourceStringManager& ResourceStringManager::Instance() {
  static ResourceStringManager manager;
  return manager;
}

ResourceStringManager::ResourceStringManager() = default;
ResourceStringManager::~ResourceStringManager() = default;

void ResourceStringManager::Initialize(TextView folder, TextView base_name) {
  // Built before locking, so that path work does not hold up lookups. Modules already cached stay
  // until UnloadAll.
  CString prefix = LanguageModulePrefix(folder, base_name);
  const std::lock_guard lock(mutex_);
  module_prefix_ = std::move(prefix);
}

void ResourceStringManager::UnloadAll() noexcept {
  const std::lock_guard lock(mutex_);
  modules_.clear();
  module_prefix_.reset();
}

CString ResourceStringManager::LoadString(MessageId id, TextView language) {
  const std::lock_guard lock(mutex_);
  if (!module_prefix_) return {};
  const CSResourceLibrary* library = nullptr;
  if (!language.empty()) {
    // The overriding module, if there is one, wins over the requested language.
    library = GetLanguageModule(kOverridingLanguage);
    if (!library) library = GetLanguageModule(language);
  }
  std::optional<TextView> text = library ? library->LoadString(id) : std::nullopt;
  if (!text) text = FindStringResource(id);
  // Copied under the lock, because the view may point into a module that UnloadAll frees.
  return CString(text.value_or(TextView()));
}

const CSResourceLibrary* ResourceStringManager::GetLanguageModule(TextView language) {
  const CString code = NormalizedLanguageCode(language);
  auto found = modules_.find(code);
  // A failed load is cached as null, so it is not tried again for each text.
  if (found == modules_.end()) found = modules_.emplace(code, LoadResourceDll(code)).first;
  return found->second.get();
}

std::unique_ptr<CSResourceLibrary> ResourceStringManager::LoadResourceDll(TextView code) const {
  if (!IsLanguageCode(code)) return nullptr;
  auto library = LoadLanguageModule(*module_prefix_, code);
  if (library || code.size() <= kBareLanguageLength) return library;
  // "de-at" without a module of its own falls back to "de".
  return LoadLanguageModule(*module_prefix_, code.substr(0, kBareLanguageLength));
}

}  // namespace dictdriver
