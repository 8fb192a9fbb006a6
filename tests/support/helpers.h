/*
 * Lets tests compare a whole error chain, or a buffer of bytes, with a literal in one assertion,
 * so an unexpected extra entry also fails.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "tolib/error_chain.h"

namespace dictdriver {

using Codes = std::vector<CSErrorCode>;

// The thread's chain, newest first.
inline Codes ChainCodes() {
  Codes codes;
  for (CSErrorInfoPtr entry = GetThreadError(); entry; entry = entry->next()) codes.push_back(entry->code());
  return codes;
}

inline Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace dictdriver
