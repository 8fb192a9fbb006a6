#include "dictionary/storage/file_path.h"

#include <algorithm>
#include <cstddef>

#include "platform/path.h"
#include "tolib/path_text.h"

namespace dictdriver {
namespace {

constexpr TextView kSeparators = u"\\/";
// Logon data stores these steps, so the separator is the same on every system.
constexpr TextView kStepUp = u"..\\";

size_t CommonStartLength(TextView a, TextView b) {
  const auto same = [](char16_t x, char16_t y) {
    return ToAsciiUpper(x) == ToAsciiUpper(y) ||
           (platform::IsPathSeparator(x) && platform::IsPathSeparator(y));
  };
  return std::mismatch(a.begin(), a.end(), b.begin(), b.end(), same).first - a.begin();
}

// The last character of `directory` is taken to be its trailing separator.
std::optional<TextView> ParentOf(TextView directory) {
  const size_t separator = directory.substr(0, directory.size() - 1).find_last_of(kSeparators);
  if (separator == TextView::npos) return std::nullopt;
  return directory.substr(0, separator + 1);
}

}  // namespace

FilePath::FilePath(TextView file_name, TextView relative_directory, TextView directory)
    : file_name_(file_name), relative_directory_(relative_directory), directory_(directory) {}

FilePath::FilePath(TextView path) : FilePath(platform::FileNameOf(path), {}, platform::FolderOf(path)) {}

CString FilePath::GetBaseName() const { return CString(SplitPath(file_name_).name); }

CString FilePath::GetExtension() const { return CString(SplitPath(file_name_).extension); }

void FilePath::MakeRelativeTo(TextView base) {
  const size_t common = CommonStartLength(base, directory_);
  if (common == 0) return;

  CString relative;
  for (const char16_t unit : base.substr(common)) {
    if (platform::IsPathSeparator(unit)) relative += kStepUp;
  }
  const size_t separator = base.substr(0, common).find_last_of(kSeparators);
  relative += directory_.substr(separator == TextView::npos ? 0 : separator + 1);
  relative_directory_ = std::move(relative);
}

std::optional<CString> FilePath::MakeAbsoluteDirectory(TextView base) const {
  if (base.empty()) return std::nullopt;

  TextView rest = relative_directory_;
  while (!rest.empty()) {
    const TextView step = rest.substr(0, rest.find_first_of(kSeparators));
    if (step == u"..") {
      const std::optional<TextView> parent = ParentOf(base);
      if (!parent) return std::nullopt;
      base = *parent;
    } else if (step != u"." && !step.empty()) {
      break;
    }
    rest.remove_prefix(std::min(step.size() + 1, rest.size()));
  }
  return CString(base).append(rest);
}

std::optional<CString> FilePath::ResolveAgainst(TextView base) const {
  std::optional<CString> path = MakeAbsoluteDirectory(base);
  if (path) *path += file_name_;
  return path;
}

}  // namespace dictdriver
