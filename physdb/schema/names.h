#pragma once

#include "platform/text.h"

namespace dictdriver {

// The form of a name that the query engine accepts: every character that it refuses becomes an underscore.
// A name that holds one is trimmed first.
CString SanitizeName(TextView name);

bool HasBrackets(TextView name);
// "[Orders]" gives "Orders"; a name without both brackets stays as it is.
TextView WithoutBrackets(TextView name);

struct NameAndDirectory {
  CString name;
  CString directory;  // empty, or ends with a separator
};

// Splits `text` when it looks like a path: it starts at a drive or a root, or it has a directory and an
// extension. Anything else, such as the name of a server table, is all name.
NameAndDirectory SplitNameOrPath(TextView text);

}  // namespace dictdriver
