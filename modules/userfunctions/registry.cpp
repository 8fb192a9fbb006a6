#include "modules/userfunctions/registry.h"

#include <algorithm>
#include <limits>

#include "modules/userfunctions/declarations.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/unicode.h"

namespace dictdriver::userfunctions {
namespace {

constexpr size_t kMaxFunctions = std::numeric_limits<uint16_t>::max();

bool HasLibraryExtension(TextView file_name) {
  const CString folded = platform::ToLower(file_name);
  return folded.ends_with(u".so") || folded.ends_with(u".dll");
}

}  // namespace

Registry::Registry(TextView folder) {
  for (const CString& file_name : platform::GetFileSystem().List(folder)) {
    if (!HasLibraryExtension(file_name)) continue;
    std::unique_ptr<Library> library = Library::Load(platform::JoinPath(folder, file_name));
    if (library && functions_.size() + library->functions().size() <= kMaxFunctions) Add(std::move(library));
  }
}

void Registry::Add(std::unique_ptr<Library> library) {
  const Library& added = *libraries_.emplace_back(std::move(library));
  for (const UFFunction& function : added.functions()) {
    index_by_folded_name_.try_emplace(platform::ToLower(function.name), function_count());
    functions_.push_back({added, function, InfoOf(function)});
  }
}

std::optional<uint16_t> Registry::Find(TextView name) const {
  const auto found = index_by_folded_name_.find(platform::ToLower(name));
  if (found == index_by_folded_name_.end()) return std::nullopt;
  return found->second;
}

std::vector<LibraryInUse> Registry::LibrariesInUse() const {
  std::vector<LibraryInUse> in_use;
  uint16_t first_index = 0;
  for (const auto& library : libraries_) {
    const auto functions = std::span(functions_).subspan(first_index, library->functions().size());
    if (std::ranges::any_of(functions,
                            [](const RegisteredFunction& function) { return function.use_count > 0; })) {
      in_use.push_back({*library, first_index});
    }
    first_index += functions.size();
  }
  return in_use;
}

}  // namespace dictdriver::userfunctions
