// What the kernel saw being made in a folder on disk, whoever made it.
#pragma once

#include <string>
#include <vector>

namespace dictdriver::fuzz {

// Watches one folder, not those below it. Throws std::runtime_error when the folder cannot be watched.
class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // The names made in the folder, or moved into it, since the last call, whether they are still there or not.
  std::vector<std::string> NewNames();

 private:
  int descriptor_;
};

}  // namespace dictdriver::fuzz
