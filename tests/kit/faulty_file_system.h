#pragma once

#include <functional>
#include <optional>

#include "platform/file_system.h"

namespace dictdriver::kit {

enum class FileOperation { kOpen, kRead, kWrite, kSize, kResize, kRemove, kRename, kCreateFolder };

// The real file system, except that it asks `fault` before each operation whether to fail it, and with what.
// It is in place for as long as it lives; files opened through it may outlive it.
class FaultyFileSystem : public platform::FileSystem {
 public:
  using Fault = std::function<std::optional<FileError>(FileOperation, TextView path)>;

  explicit FaultyFileSystem(Fault fault);
  ~FaultyFileSystem() override;
  FaultyFileSystem(const FaultyFileSystem&) = delete;
  FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

  // Fails every `operation` after the first `allowed` of them.
  static Fault FailAfter(FileOperation operation, int allowed, FileError error);

  std::unique_ptr<platform::File> Open(TextView path, platform::Access access,
                                       platform::Creation creation) override;
  void Remove(TextView path) override;
  void Rename(TextView from, TextView to) override;
  std::optional<platform::FileStatus> Status(TextView path) override { return real_.Status(path); }
  std::vector<CString> List(TextView folder) override { return real_.List(folder); }
  std::string NativeName(TextView path) override { return real_.NativeName(path); }
  void CreateFolder(TextView path) override;

 private:
  std::shared_ptr<Fault> fault_;
  platform::FileSystem& real_;
  platform::FileSystem* previous_;
};

}  // namespace dictdriver::kit
