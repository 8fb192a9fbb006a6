#include "tests/kit/temporary_directory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/path.h"
#include "platform/temporary_files.h"

namespace dictdriver::kit {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory() {
  std::string name = fs::temp_directory_path() / "dictdriver-test-XXXXXX";
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
  path_ = name;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

CString TemporaryDirectory::PathOf(TextView name) const {
  return platform::JoinPath(path_.u16string(), name);
}

CString TemporaryDirectory::Write(TextView name, ByteView contents) const {
  const fs::path file = path_ / name;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << AsChars(contents);
  return PathOf(name);
}

std::vector<std::string> TemporaryDirectory::Contents() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(path_)) {
    names.push_back(entry.path().lexically_relative(path_));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<CString> TemporaryFilesInUse() {
  return platform::GetFileSystem().List(platform::TemporaryFolder());
}

}  // namespace dictdriver::kit
