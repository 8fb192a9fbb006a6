/*
 * Takes paths apart and joins them as text, and finds the file on disk that a path means. Both "/"
 * and "\" separate names, and a drive letter makes a path absolute. FullPath tidies a path by its
 * text alone and asks the system only for the current folder, while NativePath reads folders to
 * match names that differ in case.
 */
#include "platform/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/unicode.h"

namespace dictdriver::platform {
namespace {

constexpr TextView kSeparators = u"/\\";

// 2 for "C:", else 0.
size_t DriveLength(TextView path) {
  if (path.size() < 2 || path[1] != u':') return 0;
  const char16_t letter = ToAsciiLower(path[0]);
  return letter >= u'a' && letter <= u'z' ? 2 : 0;
}

// The names between the separators.
std::vector<TextView> Steps(TextView path) {
  // Separators in a row or at the end give no empty names: "a//b\" is "a" and "b".
  std::vector<TextView> steps;
  for (size_t start = 0; start < path.size();) {
    const size_t end = std::min(path.find_first_of(kSeparators, start), path.size());
    if (end > start) steps.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return steps;
}

bool Exists(const std::string& native) {
  // lstat does not follow links, so a link counts as there even when its target is gone.
  struct stat status {};
  return lstat(native.c_str(), &status) == 0;
}

// `folder` is empty or ends with "/". Of the names that differ from `name` only in case, the first in the
// order of their bytes. The folder is read through for every file that is made in it, and may hold thousands,
// so nothing is kept of the names that do not match.
std::string NameOnDisk(const std::string& folder, TextView name) {
  std::string exact = ToUtf8(name);
  if (Exists(folder + exact)) return exact;
  const CString folded = ToLower(name);
  std::optional<std::string> found;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
    const std::string_view candidate = entry->d_name;
    if ((!found || candidate < *found) && ToLower(FromUtf8(candidate)) == folded) found = candidate;
  }
  // Without a match the name stays as the caller spelled it, so a new file can be made under it.
  return found.value_or(std::move(exact));
}

}  // namespace

bool IsAbsolutePath(TextView path) {
  return !path.empty() && (IsPathSeparator(path[0]) || DriveLength(path) > 0);
}

// Keeps the last separator, so folder and file name together give back the path: "a/b" is "a/" and
// "b", and "C:x" is "C:" and "x".
TextView FolderOf(TextView path) {
  const size_t last = path.find_last_of(kSeparators);
  return path.substr(0, last == TextView::npos ? DriveLength(path) : last + 1);
}

TextView FileNameOf(TextView path) { return path.substr(FolderOf(path).size()); }

CString JoinPath(TextView folder, TextView name) {
  CString path(folder);
  if (!path.empty() && !IsPathSeparator(path.back())) path += u'/';
  return path.append(name);
}

// `extension` brings its own dot. Only the file name is searched for the old one, so "v1.2/words"
// with ".ini" becomes "v1.2/words.ini".
CString WithExtension(TextView path, TextView extension) {
  const TextView name = FileNameOf(path);
  return CString(FolderOf(path)).append(name.substr(0, name.rfind(u'.'))).append(extension);
}

CString CurrentFolder() {
  std::error_code error;
  return JoinPath(FromUtf8(std::filesystem::current_path(error).native()), {});
}

// Links are not looked at. "C:\a\..\b\" grows to "C:/a", falls back to "C:", and ends as "C:/b/".
CString FullPath(TextView path) {
  const CString absolute = IsAbsolutePath(path) ? CString(path) : CurrentFolder().append(path);
  const size_t drive = DriveLength(absolute);
  CString full = absolute.substr(0, drive);
  for (const TextView step : Steps(TextView(absolute).substr(drive))) {
    if (step == u"..") {
      // At the root there is no "/" left to find, and the minimum keeps the text as it is, so ".."
      // cannot climb higher or remove the drive.
      full.resize(std::min(full.rfind(u'/'), full.size()));
    } else if (step != u".") {
      full.append(u"/").append(step);
    }
  }
  if (full.size() == drive || IsPathSeparator(absolute.back())) full += u'/';
  return full;
}

// Counts bytes of UTF-8, as the system does. PATH_MAX includes the terminating null and NAME_MAX
// does not, hence ">=" for the one and ">" for the other.
bool IsPathTooLongForSystem(TextView path) {
  if (ToUtf8(path).size() >= PATH_MAX) return true;
  const std::vector<TextView> steps = Steps(path);
  return std::any_of(steps.begin(), steps.end(),
                     [](TextView step) { return ToUtf8(step).size() > NAME_MAX; });
}

std::string NativePath(TextView path) {
  std::string native = ToUtf8(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  // A path that exists as spelled needs no search through its folders.
  if (native.empty() || native.size() >= PATH_MAX || Exists(native)) return native;

  std::string found = native.starts_with('/') ? "/" : "";
  // Each name is looked up in the folder found so far: "/Data/Words.TXT" becomes "/data/" and then
  // "/data/words.txt/", whose last separator is taken off below.
  for (const TextView step : Steps(path)) found += NameOnDisk(found, step) + '/';
  if (!native.ends_with('/')) found.pop_back();
  return found;
}

}  // namespace dictdriver::platform
