// The texts of physical definitions. Making, setting, copying and freeing one is what std::optional does.
#pragma once

#include <optional>

#include "platform/bytes.h"
#include "platform/collation.h"
#include "platform/text.h"
#include "tolib/result.h"

namespace dictdriver {

// An empty handle is not an empty text.
using TextHandle = std::optional<CString>;

// Empty for an empty handle. It borrows from the handle.
inline TextView GetHandleTextString(const TextHandle& handle) {
  return handle ? TextView(*handle) : TextView();
}

enum class OuterSpaces : bool { kIgnore, kRespect };

// Both answer whether the texts are equal. An empty handle equals no text, and fails a comparison of handles
// with kGeneralFailure.
bool CompareTextWithHandle(TextView text, const TextHandle& handle, Case letter_case);
CSResult<bool> CompareTextHandles(const TextHandle& a, const TextHandle& b, Case letter_case,
                                  OuterSpaces spaces);

// The form in which the texts are saved: ANSI, followed by two zero bytes.
Bytes ConvertHandleToAnsi(TextView text);
CString ConvertHandleToWide(ByteView ansi);

}  // namespace dictdriver
