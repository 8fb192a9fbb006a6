/*
 * Gives a test its own folder under the system's temporary one, with helpers to name, write and
 * list files in it, and removes it at the end. Write and Contents work below path_, while PathOf
 * gives the full path as text.
 */
#include "tests/kit/temporary_directory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/path.h"
#include "platform/temporary_files.h"

namespace dictdriver::kit {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory() {
  std::string name = fs::temp_directory_path() / "dictdriver-test-XXXXXX";
  // mkdtemp replaces the Xs in `name` itself, so path_ can be set only afterwards.
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
  path_ = name;
}

TemporaryDirectory::~TemporaryDirectory() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

CString TemporaryDirectory::PathOf(TextView name) const {
  return platform::JoinPath(path_.u16string(), name);
}

CString TemporaryDirectory::NameOfLength(size_t length, TextView file_name) const {
  constexpr size_t kFolderStep = 100;  // a folder's name and its separator
  const size_t fixed = PathOf(file_name).size();
  // A made-up folder takes at least two characters, a letter and its separator, so one extra
  // character cannot be filled.
  if (length < fixed || length == fixed + 1) throw std::invalid_argument("no name of that length");
  CString name;
  for (size_t left = length - fixed; left > 0;) {
    size_t step = std::min(left, kFolderStep);
    // Leaves no single character over: 101 is split into 99 and 2, not 100 and 1.
    if (left - step == 1) --step;
    name += CString(step - 1, u'd') + u'/';
    left -= step;
  }
  return name + CString(file_name);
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
  // Directory iteration has no set order, so sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<CString> TemporaryFilesInUse() {
  return platform::GetFileSystem().List(platform::TemporaryFolder());
}

}  // namespace dictdriver::kit
