// Comparing texts, cutting pieces out of them and finding one in another. Formulas count positions from 1.

#include <algorithm>
#include <vector>

#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/text/compare_mode.h"
#include "formula/runtime/functions/text/text_finder.h"
#include "tolib/text_compare.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

constexpr double kNotFound = 0;

bool StrCmp(FLCall& call) {
  const auto letter_case = GetCompareModeArg(call, 2);
  if (!letter_case) return call.RaiseError(FLRuntimeError::kInvalidCompareMode);
  return call.ReturnPlain(
      CompareTextRanges(call.GetStringArg(0), call.GetStringArg(1), letter_case == Case::kRespect));
}

bool Left(FLCall& call) {
  const auto count = call.GetIntegerArg(1, 0, INT32_MAX);
  if (!count) return call.RaiseError(FLRuntimeError::kInvalidLength);
  return call.ReturnString(call.GetStringArg(0).substr(0, *count));
}

bool Right(FLCall& call) {
  const auto count = call.GetIntegerArg(1, 0, INT32_MAX);
  if (!count) return call.RaiseError(FLRuntimeError::kInvalidLength);
  return call.ReturnString(RightChars(call.GetStringArg(0), *count));
}

bool Mid(FLCall& call) {
  const auto start = call.GetIntegerArg(1, 1, INT32_MAX);
  if (!start) return call.RaiseError(FLRuntimeError::kInvalidStart);
  const auto length = call.Has(2) ? call.GetIntegerArg(2, 1, INT32_MAX) : INT32_MAX;
  if (!length) return call.RaiseError(FLRuntimeError::kInvalidLength);
  return call.ReturnString(FromPosition(call.GetStringArg(0), *start).substr(0, *length));
}

bool IsPrintableAscii(TextView text) {
  return std::ranges::all_of(text, [](char16_t unit) { return unit >= u' ' && unit <= u'~'; });
}

// FindText collates at every position. In plain ASCII it can start at the first place where the letters
// agree.
size_t FindByCollation(TextView text, TextView pattern) {
  size_t skipped = 0;
  if (IsPrintableAscii(text) && IsPrintableAscii(pattern)) {
    skipped = TextFinder(platform::ToLower(pattern)).FindIn(platform::ToLower(text));
    if (skipped == TextView::npos) return skipped;
  }
  const std::optional<size_t> found = FindText(text.substr(skipped), pattern, /*case_sensitive=*/false);
  return found ? skipped + *found : TextView::npos;
}

// Alone among the searches, InStr takes any number as its mode, and ignores case by collation.
bool InStr(FLCall& call) {
  const bool has_start = IsNumericTag(call[0].tag());
  const auto start = has_start ? call.GetIntegerArg(0, 1, INT32_MAX) : 1;
  if (!start) return call.RaiseError(FLRuntimeError::kInvalidStart);
  const size_t first = has_start ? 1 : 0;
  const TextView text = FromPosition(call.GetStringArg(first), *start);
  const TextView pattern = call.GetStringArg(first + 1);
  if (text.empty()) return call.ReturnPlain(kNotFound);

  const bool ignore_case =
      call.Has(first + 2) && RoundScaled(call.GetNumberArg(first + 2), 0) == ScaleToNumber(kTextCompareMode);
  const size_t found = ignore_case ? FindByCollation(text, pattern) : TextFinder(pattern).FindIn(text);
  return call.ReturnPlain(found == TextView::npos ? kNotFound : *start + found);
}

CString Reversed(TextView text, Case letter_case) {
  CString reversed(SearchText(text, letter_case).view());
  std::ranges::reverse(reversed);
  return reversed;
}

bool InStrRev(FLCall& call) {
  constexpr int32_t kFromTheEnd = -1;
  const auto start = call.Has(2) ? call.GetIntegerArg(2, kFromTheEnd, INT32_MAX) : kFromTheEnd;
  if (!start || start == 0) return call.RaiseArgumentError(u"InStrRev", 2);
  const auto letter_case = GetCompareModeArg(call, 3);
  if (!letter_case) return call.RaiseError(FLRuntimeError::kInvalidCompareMode);

  const TextView text = call.GetStringArg(0);
  const size_t end = start == kFromTheEnd ? text.size() : *start;
  if (end > text.size()) return call.ReturnPlain(kNotFound);
  const CString pattern = Reversed(call.GetStringArg(1), *letter_case);
  if (pattern.empty()) return call.ReturnPlain(end);
  const size_t found = TextFinder(pattern).FindIn(Reversed(text.substr(0, end), *letter_case));
  return call.ReturnPlain(found == TextView::npos ? kNotFound : end - found - pattern.size() + 1);
}

bool Filter(FLCall& call) {
  const bool include = !call.Has(2) || call.GetBooleanArg(2);
  const auto letter_case = GetCompareModeArg(call, 3);
  if (!letter_case) return call.RaiseError(FLRuntimeError::kInvalidCompareMode);
  if (call[0].type() != FLValueType::kStringArray) return call.RaiseTypeError();

  const SearchText pattern(call.GetStringArg(1), *letter_case);
  const TextFinder finder(pattern.view());
  std::erase_if(call[0].elements(), [&](const FLValue& element) {
    const bool contains = finder.FindIn(SearchText(element.text(), *letter_case).view()) != TextView::npos;
    return contains != include;
  });
  return call.ReturnPart(call[0]);
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kStrCmp, StrCmp}, {FLFunctionId::kLeft, Left},   {FLFunctionId::kRight, Right},
    {FLFunctionId::kMid, Mid},       {FLFunctionId::kInStr, InStr}, {FLFunctionId::kInStrRev, InStrRev},
    {FLFunctionId::kFilter, Filter},
};

}  // namespace

FLFunctionFamily SubstringFunctions() { return kFunctions; }

}  // namespace dictdriver
