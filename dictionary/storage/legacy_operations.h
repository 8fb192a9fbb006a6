// Operations for tools that were written against older table libraries. No load of a dictionary needs them.
#pragma once

#include <cstdint>

#include "platform/text.h"
#include "tolib/error_code.h"

namespace dictdriver {

// The code for a status of the older libraries. Three of them are also shown to the user, two with `detail`.
CSErrorCode XBaseStatusMap(uint32_t status, TextView detail);

// Deletes the index file that belongs to the table at `path`.
void DeleteIndexFile(TextView path);

}  // namespace dictdriver
