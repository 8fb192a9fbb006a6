#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace dictdriver::kit {

// The file system that was in place, for a test to change what it needs of it. It is in place for as long as
// it lives.
class ForwardingFileSystem : public platform::FileSystem {
 public:
  ForwardingFileSystem() : real_(platform::GetFileSystem()), previous_(platform::SetFileSystem(this)) {}
  ~ForwardingFileSystem() override { platform::SetFileSystem(previous_); }
  ForwardingFileSystem(const ForwardingFileSystem&) = delete;
  ForwardingFileSystem& operator=(const ForwardingFileSystem&) = delete;

  std::unique_ptr<platform::File> Open(TextView path, platform::Access access,
                                       platform::Creation creation) override {
    return real_.Open(path, access, creation);
  }
  void Remove(TextView path) override { real_.Remove(path); }
  void Rename(TextView from, TextView to) override { real_.Rename(from, to); }
  std::optional<platform::FileStatus> Status(TextView path) override { return real_.Status(path); }
  std::vector<CString> List(TextView folder) override { return real_.List(folder); }
  void CreateFolder(TextView path) override { real_.CreateFolder(path); }
  std::string NativeName(TextView path) override { return real_.NativeName(path); }

 protected:
  platform::FileSystem& real() { return real_; }

 private:
  platform::FileSystem& real_;
  platform::FileSystem* previous_;
};

}  // namespace dictdriver::kit
