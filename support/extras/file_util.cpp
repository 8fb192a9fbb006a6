#include "tolib/extras/file_util.h"

#include <algorithm>

#include "platform/path.h"
#include "platform/temporary_files.h"
#include "platform/unicode.h"
#include "tolib/extras/file_buffer.h"
#include "tolib/extras/text_scan.h"
#include "tolib/file.h"

namespace dictdriver {
namespace {

// Through a third file, so that a copy which fails halfway has not destroyed the destination.
bool CopyReplacing(TextView source_path, TextView destination) {
  CSFile source;
  CSFile copy;
  if (Failed(source.Open(source_path, OpenFlags::kRead)) || Failed(copy.OpenTemp(destination))) return false;
  if (CopyFileBytes(source, copy) && !Failed(RenameFileSafe(copy.GetPath(), destination))) return true;
  DeleteFileSafe(copy.GetPath());
  return false;
}

}  // namespace

std::optional<bool> IsDirectoryPath(TextView path) {
  const std::optional<platform::FileStatus> status = platform::GetFileSystem().Status(path);
  if (!status) return std::nullopt;
  return status->is_folder;
}

std::optional<FileDates> GetFileDates(TextView path) {
  const std::optional<platform::FileStatus> status = platform::GetFileSystem().Status(path);
  const auto ole_date = [](platform::FileTime time) {
    return platform::ToOleDate(platform::LocalTimeOf(time));
  };
  const std::optional<DATE> written = status ? ole_date(status->modified) : std::nullopt;
  if (!written) return std::nullopt;
  return FileDates{*written, ole_date(status->accessed).value_or(*written), *written};
}

bool MoveFileReplacing(TextView source, TextView destination) {
  if (!Failed(RenameFileSafe(source, destination))) return true;
  if (!CopyReplacing(source, destination)) return false;
  DeleteFileSafe(source);
  return true;
}

std::optional<CString> MoveFileToTemp(TextView path) {
  CSFile placeholder;
  if (Failed(placeholder.OpenTemp(path))) return std::nullopt;
  if (MoveFileReplacing(path, placeholder.GetPath())) return placeholder.GetPath();
  DeleteFileSafe(placeholder.GetPath());
  return std::nullopt;
}

CString GetTempDirectory() { return platform::TemporaryFolder(); }

CString SlashesToBackslashes(TextView path) {
  CString result(path);
  std::ranges::replace(result, u'/', u'\\');
  return result;
}

CString NormalizePath(TextView path) {
  return SlashesToBackslashes(platform::ToLower(platform::FullPath(path)));
}

std::vector<CString> NormalisePathList(TextView list) {
  std::vector<CString> paths;
  for (const TextView path : SplitTextToList(list, u";")) paths.push_back(NormalizePath(path));
  return paths;
}

bool IsSamePath(TextView a, TextView b) { return NormalizePath(a) == NormalizePath(b); }

bool IsRelativePathText(TextView path) { return !platform::IsAbsolutePath(path); }

}  // namespace dictdriver
