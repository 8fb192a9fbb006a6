// The text functions that look at one text, unit by unit.

#include <algorithm>
#include <string>

#include "formula/runtime/function_families.h"
#include "platform/code_page.h"
#include "platform/unicode.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

constexpr int kBitsPerByte = 8;

bool Length(FLCall& call) { return call.ReturnPlain(call.GetStringArg(0).size()); }

template <TextView (*Trimmed)(TextView)>
bool Trim(FLCall& call) {
  return call.ReturnString(Trimmed(call.GetStringArg(0)));
}

// Changes the argument where it lies, so that no second text is allocated.
template <void (*Edit)(CString&)>
bool Edited(FLCall& call) {
  if (call[0].tag() != FLValueTag::kString) return call.RaiseTypeError();
  Edit(call[0].text());
  return call.ReturnPart(call[0]);
}

void MakeUpperCase(CString& text) {
  for (char16_t& unit : text) unit = platform::ToUpper(unit);
}

void MakeLowerCase(CString& text) {
  for (char16_t& unit : text) unit = platform::ToLower(unit);
}

// Whatever is not a letter ends a word, digits and apostrophes too.
void MakeProperCase(CString& text) {
  bool in_word = false;
  for (char16_t& unit : text) {
    const bool is_letter = platform::IsLetter(unit);
    if (is_letter) unit = in_word ? platform::ToLower(unit) : platform::ToUpper(unit);
    in_word = is_letter;
  }
}

void Reverse(CString& text) { std::ranges::reverse(text); }

// A two-byte character has its lead byte low, here and in Chr.
bool Asc(FLCall& call) {
  constexpr size_t kLongestCharacter = 2;
  const std::string ansi = platform::ToAnsi(call.GetStringArg(0).substr(0, kLongestCharacter));
  if (ansi.empty()) return call.ReturnPlain(0);
  const auto first = static_cast<uint8_t>(ansi[0]);
  const uint8_t second = platform::IsLeadByte(first) ? static_cast<uint8_t>(ansi[1]) : 0;
  return call.ReturnPlain(first | second << kBitsPerByte);
}

bool AscW(FLCall& call) {
  const TextView text = call.GetStringArg(0);
  return call.ReturnPlain(text.empty() ? 0 : text.front());
}

bool Chr(FLCall& call) {
  const auto code = call.GetIntegerArg(0, 0, UINT16_MAX);
  if (!code) return call.RaiseError(FLRuntimeError::kNumericOverflow);
  const char bytes[] = {static_cast<char>(*code), static_cast<char>(*code >> kBitsPerByte)};
  const size_t length = platform::IsLeadByte(static_cast<uint8_t>(*code)) ? 2 : 1;
  return call.ReturnString(UpToNul(platform::FromAnsi({bytes, length})));
}

bool ChrW(FLCall& call) {
  const auto code = call.GetIntegerArg(0, 0, UINT16_MAX);
  if (!code) return call.RaiseError(FLRuntimeError::kNumericOverflow);
  const auto unit = static_cast<char16_t>(*code);
  return call.ReturnString(UpToNul({&unit, 1}));
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kLength, Length},
    {FLFunctionId::kTrim, Trim<TrimWhiteSpace>},
    {FLFunctionId::kTrimLeft, Trim<TrimLeftWhiteSpace>},
    {FLFunctionId::kTrimRight, Trim<TrimRightWhiteSpace>},
    {FLFunctionId::kUpperCase, Edited<MakeUpperCase>},
    {FLFunctionId::kLowerCase, Edited<MakeLowerCase>},
    {FLFunctionId::kProperCase, Edited<MakeProperCase>},
    {FLFunctionId::kStrReverse, Edited<Reverse>},
    {FLFunctionId::kAsc, Asc},
    {FLFunctionId::kAscW, AscW},
    {FLFunctionId::kChr, Chr},
    {FLFunctionId::kChrW, ChrW},
};

}  // namespace

FLFunctionFamily CharacterFunctions() { return kFunctions; }

}  // namespace dictdriver
