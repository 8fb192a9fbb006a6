#include "tolib/file_finder.h"

#include <algorithm>
#include <utility>

#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/settings.h"
#include "tolib/error_chain.h"
#include "tolib/os_util.h"
#include "tolib/wildcard.h"

namespace dictdriver {
namespace {

constexpr char16_t kListSeparator = u';';
constexpr char16_t kEnvironmentSeparator = u':';
constexpr TextView kProductFolder = u"pelcora";

void AppendEntry(CString& list, TextView entry) {
  if (entry.empty()) return;
  if (!list.empty()) list += kListSeparator;
  list += entry;
}

// Last first. The exact name comes before those that differ from it only in case.
std::vector<CString> MatchesIn(TextView folder, TextView pattern) {
  std::vector<CString> names = platform::GetFileSystem().List(folder);
  std::erase_if(names, [&](const CString& name) { return !MatchWildcard(name, pattern, false); });
  std::ranges::reverse(names);
  if (const auto exact = std::ranges::find(names, pattern); exact != names.end()) {
    std::rotate(exact, exact + 1, names.end());
  }
  return names;
}

// The folders after the module's own.
CString FolderList(TextView folders, const SearchPlaces& places) {
  CString list(folders);
  AppendRegistryPath(list, places.registry_key, places.registry_value);
  if (places.system_folders) AppendSystemDirectories(list);
  if (places.environment_path) AppendEnvironmentPath(list);
  return list;
}

}  // namespace

CSFileFinder::CSFileFinder(TextView name, TextView folders, const SearchPlaces& places)
    : name_(name), folders_left_(FolderList(folders, places)) {
  // Not through the list, since the driver may lie in a folder whose name holds the list's separator.
  if (places.module_directory) Enter(GetModuleDirectory());
}

void CSFileFinder::Enter(CString folder) {
  matches_left_ = MatchesIn(folder, name_);
  folder_ = std::move(folder);
}

CSResult<CString> CSFileFinder::FindNext(bool full_path) {
  while (matches_left_.empty()) {
    std::optional<CString> folder = SplitFirstPathEntry(folders_left_);
    if (!folder) return SetError(CSErrorCode::kNotOnSearchPath);
    Enter(*std::move(folder));
  }
  CString found = platform::JoinPath(full_path ? TextView(folder_) : TextView(), matches_left_.back());
  matches_left_.pop_back();
  return found;
}

std::vector<CString> SearchFolders(TextView folders, const SearchPlaces& places) {
  std::vector<CString> result;
  if (places.module_directory) result.push_back(GetModuleDirectory());
  CString list = FolderList(folders, places);
  while (std::optional<CString> folder = SplitFirstPathEntry(list)) result.push_back(*std::move(folder));
  return result;
}

void AppendRegistryPath(CString& list, TextView key, TextView value) {
  if (!key.empty() && !value.empty()) AppendEntry(list, platform::ReadSetting(key, value));
}

void AppendSystemDirectories(CString& list) {
  AppendEntry(list, platform::JoinPath(platform::SharedFolder(), kProductFolder));
  AppendEntry(list, platform::SystemFolder());
}

void AppendEnvironmentPath(CString& list) {
  CString folders = platform::EnvironmentVariable("PATH").value_or(CString());
  std::ranges::replace(folders, kEnvironmentSeparator, kListSeparator);
  AppendEntry(list, folders);
}

std::optional<CString> SplitFirstPathEntry(CString& list) {
  list.erase(0, list.find_first_not_of(kListSeparator));
  if (list.empty()) return std::nullopt;
  CString first = list.substr(0, list.find(kListSeparator));
  list.erase(0, first.size() + 1);
  return first;
}

}  // namespace dictdriver
