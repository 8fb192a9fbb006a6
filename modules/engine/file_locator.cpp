#include "modules/engine/file_locator.h"

#include "modules/engine/engine_error.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace dictdriver::engine {
namespace {

CString AbsoluteFolderOf(TextView path) { return CString(platform::FolderOf(platform::FullPath(path))); }

CString StartingAt(TextView folder, TextView path) {
  return platform::IsAbsolutePath(path) ? CString(path) : platform::JoinPath(folder, path);
}

// Pipes and devices have no size, and reading one could block for ever.
bool HoldsData(TextView path) {
  const auto status = platform::GetFileSystem().Status(path);
  return status && !status->is_folder && status->size > 0;
}

}  // namespace

FileLocator::FileLocator(TextView named_dictionary, TextView opened_dictionary)
    : base_folder_(named_dictionary.empty() ? platform::CurrentFolder()
                                            : AbsoluteFolderOf(named_dictionary)) {
  for (const TextView dictionary : {named_dictionary, opened_dictionary}) {
    if (!dictionary.empty()) dictionary_folders_.push_back(AbsoluteFolderOf(dictionary));
  }
}

CString FileLocator::Find(TextView stored_path) const {
  std::vector<CString> candidates{StartingAt(base_folder_, stored_path)};
  for (const CString& folder : dictionary_folders_) {
    candidates.push_back(StartingAt(folder, stored_path));
    candidates.push_back(platform::JoinPath(folder, platform::FileNameOf(stored_path)));
  }
  for (const CString& candidate : candidates) {
    if (HoldsData(candidate)) return platform::FullPath(candidate);
  }
  throw EngineError("The file " + ToUtf8(candidates.front()) + " is missing or empty.");
}

}  // namespace dictdriver::engine
