#pragma once

#include <optional>
#include <vector>

#include "dictdriver/automation.h"
#include "platform/text.h"

namespace dictdriver {

// No answer when there is nothing of that name.
std::optional<bool> IsDirectoryPath(TextView path);

// In local time. Where the system does not know when a file was made, that is when it was written.
struct FileDates {
  DATE created = 0;
  DATE accessed = 0;
  DATE written = 0;
};
std::optional<FileDates> GetFileDates(TextView path);

// Copies and deletes where it cannot rename. A failure leaves both files as they were.
bool MoveFileReplacing(TextView source, TextView destination);
// Gives the file a temporary name in its own folder, and answers that.
std::optional<CString> MoveFileToTemp(TextView path);

// Ends with a separator. Throws CFileException.
CString GetTempDirectory();

CString SlashesToBackslashes(TextView path);
// The full path in lower case and with "\": a form to compare, not to open.
CString NormalizePath(TextView path);
// Of each folder in a search list.
std::vector<CString> NormalisePathList(TextView list);
bool IsSamePath(TextView a, TextView b);
bool IsRelativePathText(TextView path);

}  // namespace dictdriver
