// Paths as texts. "/" and "\" both separate folders.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace dictdriver {

// Views into the path that was split; put end to end they give it back.
struct PathParts {
  enum Flags : uint32_t { kWildcard = 1, kExtension = 2, kName = 4, kDirectory = 8, kDrive = 16 };

  TextView drive;      // "D:"
  TextView directory;  // with its last separator
  TextView name;
  TextView extension;  // from the last "."
  uint32_t flags = 0;  // the parts that were found; kWildcard when name or extension holds "*" or "?"
};

PathParts SplitPath(TextView path);

// Leaves out empty parts, and supplies a missing ":", separator or ".".
CString MakePath(TextView drive, TextView directory, TextView name, TextView extension);

// Puts a separator between them unless the path is empty or ends with one.
void AppendPathComponent(CString& path, TextView component);

}  // namespace dictdriver
