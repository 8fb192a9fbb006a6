// Paths as text. "/" and "\" are the same character everywhere.
#pragma once

#include <string>

#include "platform/text.h"

namespace dictdriver::platform {

constexpr bool IsPathSeparator(char16_t unit) { return unit == u'/' || unit == u'\\'; }

// Begins with a separator or a drive letter.
bool IsAbsolutePath(TextView path);

// Everything up to and including the last separator or drive letter, and everything after it.
TextView FolderOf(TextView path);
TextView FileNameOf(TextView path);

// Puts "/" between the two unless `folder` is empty or ends with a separator.
CString JoinPath(TextView folder, TextView name);

// `path` without the extension of its file name, followed by `extension`, which brings its own dot.
CString WithExtension(TextView path, TextView extension);

// Ends with a separator. Empty when the folder is gone.
CString CurrentFolder();

// Absolute, with "/" and without "." or ".." steps. The file need not exist.
CString FullPath(TextView path);

// Whether the operating system refuses `path` for its length, as a whole or in one of its names, whatever
// stands there.
bool IsPathTooLongForSystem(TextView path);

// The UTF-8 name under which the operating system knows `path`. Each step is taken as written when that
// exists, else as the entry that differs only in case, else as written.
std::string NativePath(TextView path);

}  // namespace dictdriver::platform
