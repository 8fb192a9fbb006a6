#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/text.h"

namespace dictdriver::kit {

// A fresh folder that is removed, with its contents, when this object goes.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  CString PathOf(TextView name) const;
  // A name that ends with `file_name` in folders made up for it, whose PathOf is `length` characters long.
  // No folder name is longer than any file system allows.
  CString NameOfLength(size_t length, TextView file_name) const;

  // Makes the folders in `name` too. Answers the file's path.
  CString Write(TextView name, ByteView contents) const;

  // Everything below the folder, as sorted relative paths.
  std::vector<std::string> Contents() const;

 private:
  std::filesystem::path path_;
};

// The names of the files in the platform's temporary folder.
std::vector<CString> TemporaryFilesInUse();

}  // namespace dictdriver::kit
