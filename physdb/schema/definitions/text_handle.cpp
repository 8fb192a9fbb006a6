/*
 * Compares texts by collation and converts them to and from their saved ANSI form, keeping an
 * empty handle apart from an empty text.
 */
#include "physdb/schema/definitions/text_handle.h"

#include "tolib/ansi_text.h"

namespace dictdriver {

bool CompareTextWithHandle(TextView text, const TextHandle& handle, Case letter_case) {
  return handle && platform::Collate(text, *handle, letter_case) == 0;
}

CSResult<bool> CompareTextHandles(const TextHandle& a, const TextHandle& b, Case letter_case,
                                  OuterSpaces spaces) {
  if (!a || !b) return CSErrorCode::kGeneralFailure;
  // With no characters to ignore, trimming changes nothing, so both modes share one comparison.
  // Only spaces are trimmed, not tabs.
  const char16_t* ignored = spaces == OuterSpaces::kIgnore ? u" " : u"";
  return platform::Collate(Trimmed<char16_t>(*a, ignored), Trimmed<char16_t>(*b, ignored), letter_case) == 0;
}

Bytes ConvertHandleToAnsi(TextView text) {
  Bytes bytes;
  AppendBytes(bytes, AsBytes(ConvertWideToAnsi(text)));
  AppendLittle<uint16_t>(bytes, 0);
  return bytes;
}

CString ConvertHandleToWide(ByteView ansi) { return DuplicateAnsiAsWide(ansi); }

}  // namespace dictdriver
