#include "modules/engine/file_locator.h"

#include <optional>
#include <string>

#include "modules/engine/append_unique.h"
#include "modules/engine/engine_error.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace dictdriver::engine {
namespace {

CString AbsoluteFolderOf(TextView path) { return CString(platform::FolderOf(platform::FullPath(path))); }

CString StartingAt(TextView folder, TextView path) {
  return platform::IsAbsolutePath(path) ? CString(path) : platform::JoinPath(folder, path);
}

// What keeps `path` from being read; nothing when it can be. Pipes and devices have no size, and reading one
// could block for ever.
std::optional<std::string> FaultOf(TextView path) {
  const auto status = platform::GetFileSystem().Status(path);
  if (!status) return "does not exist";
  if (status->is_folder) return "is a folder";
  if (status->size == 0) return "holds no data";
  return std::nullopt;
}

}  // namespace

FileLocator::FileLocator(TextView named_dictionary, TextView opened_dictionary)
    : base_folder_(named_dictionary.empty() ? platform::CurrentFolder()
                                            : AbsoluteFolderOf(named_dictionary)) {
  for (const TextView dictionary : {named_dictionary, opened_dictionary}) {
    if (!dictionary.empty()) dictionary_folders_.push_back(AbsoluteFolderOf(dictionary));
  }
}

CString FileLocator::Find(TextView stored_path, std::string_view table) const {
  std::vector<CString> candidates{StartingAt(base_folder_, stored_path)};
  for (const CString& folder : dictionary_folders_) {
    AppendUnique(candidates, StartingAt(folder, stored_path));
    AppendUnique(candidates, platform::JoinPath(folder, platform::FileNameOf(stored_path)));
  }
  for (const CString& candidate : candidates) {
    if (!FaultOf(candidate)) return platform::FullPath(candidate);
  }
  const auto shown = [](TextView path) { return ToUtf8(platform::FullPath(path)); };
  std::string description = "The file " + shown(candidates.front()) + " of the table " + std::string(table) +
                            " " + *FaultOf(candidates.front()) + ".";
  for (size_t i = 1; i < candidates.size(); ++i)
    description += (i == 1 ? " Nor could it be read as " : ", nor as ") + shown(candidates[i]);
  throw EngineError(candidates.size() > 1 ? description + "." : description);
}

}  // namespace dictdriver::engine
