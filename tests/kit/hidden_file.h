#pragma once

#include <optional>
#include <vector>

#include "platform/path.h"
#include "platform/text.h"
#include "tests/kit/forwarding_file_system.h"

namespace dictdriver::kit {

// The file system as it was, except that one file is not there: as far as a search can tell, a module at that
// path is not installed. One that is loaded already stays loaded.
class HiddenFile final : public ForwardingFileSystem {
 public:
  explicit HiddenFile(TextView path) : path_(platform::FullPath(path)) {}

  std::optional<platform::FileStatus> Status(TextView path) override {
    return IsHidden(path) ? std::nullopt : ForwardingFileSystem::Status(path);
  }
  std::vector<CString> List(TextView folder) override {
    std::vector<CString> names = ForwardingFileSystem::List(folder);
    std::erase_if(names, [&](const CString& name) { return IsHidden(platform::JoinPath(folder, name)); });
    return names;
  }

 private:
  bool IsHidden(TextView path) const { return platform::FullPath(path) == path_; }

  CString path_;
};

}  // namespace dictdriver::kit
