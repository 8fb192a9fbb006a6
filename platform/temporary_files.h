#pragma once

#include <memory>

#include "platform/file_system.h"
#include "platform/text.h"

namespace dictdriver::platform {

// The process's private folder under TMPDIR, ending with a separator. It is made on first use.
// Throws CFileException.
CString TemporaryFolder();

// Removes that folder with whatever is still in it. For the last client to terminate; it also runs at exit.
void RemoveTemporaryFolder() noexcept;

// A file without a name, which is gone once it is closed. Throws CFileException.
std::unique_ptr<File> OpenScratchFile();

// A random identifier in braces: 38 characters, upper case.
CString NewGuidText();

}  // namespace dictdriver::platform
