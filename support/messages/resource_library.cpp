/*
 * Names, loads and queries the language modules that supply translated texts. A module is accepted
 * when its version entry returns the expected number, and its texts are then fetched by id.
 */
#include "tolib/resource_library.h"

#include "platform/contracts/language_module.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "tolib/error_chain.h"
#include "tolib/path_text.h"

namespace dictdriver {
namespace {

// A code becomes part of a file name, so dots, slashes and capitals are refused; callers
// lower-case it first.
constexpr TextView kLanguageCodeCharacters = u"abcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

CSErrorCode CSResourceLibrary::OnLoad() {
  auto* const version = Find<decltype(GetResDllVersion)>(kLanguageVersionEntry);
  if (!version) return CSErrorCode::kGeneralFailure;
  return version() == kLanguageModuleVersion ? CSErrorCode::kOk : SetError(CSErrorCode::kModuleRefused);
}

std::optional<TextView> CSResourceLibrary::LoadString(MessageId id) const {
  auto* const lookup = Find<decltype(GetResString)>(kLanguageStringEntry);
  const TextView text = ViewOf(lookup ? lookup(id) : nullptr);
  // An empty text counts as missing, which lets the caller fall back to a built-in one.
  if (text.empty()) return std::nullopt;
  return text;
}

// For base name "driver" the file part is "driver_res_", and code "de" later completes it to
// "driver_res_de.dll".
CString LanguageModulePrefix(TextView folder, TextView base_name) {
  const CString driver = platform::DriverPath();
  return platform::JoinPath(folder.empty() ? platform::FolderOf(driver) : folder,
                            base_name.empty() ? SplitPath(driver).name : base_name) +
         u"_res_";
}

bool IsLanguageCode(TextView code) {
  return !code.empty() && code.find_first_not_of(kLanguageCodeCharacters) == TextView::npos;
}

std::unique_ptr<CSResourceLibrary> LoadLanguageModule(TextView prefix, TextView code) {
  if (!IsLanguageCode(code)) return nullptr;
  auto library = std::make_unique<CSResourceLibrary>(CString(prefix).append(code).append(u".dll"));
  // Taken before loading, so that a missing module leaves the thread's earlier error in place.
  const CSErrorInfoPtr chain = GetThreadError();
  if (!Failed(library->Load())) return library;
  SetThreadError(chain);
  return nullptr;
}

}  // namespace dictdriver
