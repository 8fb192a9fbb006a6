#include "modules/userfunctions/library.h"

#include <algorithm>

#include "modules/userfunctions/declarations.h"
#include "platform/path.h"

namespace dictdriver::userfunctions {
namespace {

bool IsUsable(const UFLibrary* library) {
  if (!library || library->size < sizeof(UFLibrary) || !library->functions) return false;
  return std::all_of(library->functions, library->functions + library->function_count,
                     [](const UFFunction& function) { return function.name && function.call; });
}

}  // namespace

std::unique_ptr<Library> Library::Load(TextView path) {
  platform::Module module = platform::Module::Load(path);
  auto* get_library = module ? module.Find<decltype(UFGetLibrary)>("UFGetLibrary") : nullptr;
  const UFLibrary* description = get_library ? get_library() : nullptr;
  if (!IsUsable(description)) return nullptr;
  return std::make_unique<Library>(std::move(module), platform::WithExtension(platform::FileNameOf(path), {}),
                                   *description);
}

Library::Library(platform::Module module, CString name, const UFLibrary& description)
    : module_(std::move(module)), name_(std::move(name)), description_(description) {
  for (const UFFunction& function : functions()) declarations_.push_back(DeclarationOf(function));
  for (const CString& declaration : declarations_) entries_.push_back({declaration.c_str()});
}

void Library::Describe(UFLibraryBlock& block) const {
  block.function_count = description_.function_count;
  block.functions = entries_.data();
  block.name[name_.copy(block.name, std::size(block.name) - 1)] = u'\0';
}

}  // namespace dictdriver::userfunctions
