/*
 * Works out how many bytes of text a call can yield, with a rule for each function that the switch
 * names. The rules build on the `max_size` of the arguments, so those must be estimated before the
 * call itself. Literal counts narrow the result; a count known only at run time makes it
 * unbounded.
 */
#include "formula/compiler/estimate/function_lengths.h"

#include <cmath>
#include <optional>
#include <vector>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/estimate/text_size.h"
#include "formula/compiler/estimate/to_text_length.h"
#include "formula/compiler/estimate/user_function_length.h"
#include "formula/core/scaled_number.h"

namespace dictdriver {
namespace {

using Arguments = std::vector<const FLParseNode*>;

// These are bytes with the terminator, not characters: 32 has room for 15 characters.
constexpr uint32_t kRomanSize = 32;
constexpr uint32_t kCalendarNameSize = 50;
constexpr uint32_t kWordsSize = 1400;

// The whole part of a Number literal. Beyond what any text can hold, one count is as good as another.
std::optional<int64_t> LiteralCount(const FLParseNode& node) {
  constexpr double kLimit = kUnboundedSize;
  if (!node.IsLiteral(FLValueTag::kNumber) || std::isnan(node.value().number())) return std::nullopt;
  // The clamp must come before the cast, because converting a double beyond the range of int64_t
  // is undefined. NaN would pass through the clamp, so it is turned away above.
  return static_cast<int64_t>(std::clamp(node.value().number() / kNumberScale, -kLimit, kLimit));
}

uint32_t CountedSize(const FLParseNode& count) {
  const std::optional<int64_t> characters = LiteralCount(count);
  // A literal 3 gives (3 + 1) * 2 = 8 bytes. A negative count clamps to the 2 bytes of an empty
  // text.
  return characters ? SizeOfLength(*characters) : kUnboundedSize;
}

uint32_t MidSize(const Arguments& arguments) {
  const int64_t text = arguments[0]->max_size;
  const std::optional<int64_t> start = LiteralCount(*arguments[1]);
  const bool has_length = arguments.size() > 2;
  if (!start || (has_length && !LiteralCount(*arguments[2]))) return kUnboundedSize;
  // Positions count from 1. Ten characters take 22 bytes, and a start of 4 leaves 22 - 3 * 2 = 16,
  // which is seven characters and the terminator. A start past the end clamps to an empty text.
  const uint32_t rest = ClampSize(text - (*start - 1) * kCharacterSize);
  return has_length ? std::min(rest, CountedSize(*arguments[2])) : rest;
}

// As if the text consisted of the search text. One that is not a literal may be a single character.
uint32_t ReplaceSize(const Arguments& arguments) {
  const int64_t text = arguments[0]->max_size - kEmptyTextSize;
  const int64_t search = arguments[1]->IsLiteral() ? arguments[1]->max_size - kEmptyTextSize : kCharacterSize;
  const int64_t replacement = arguments[2]->max_size - kEmptyTextSize;
  // No replacement can lengthen the text here, and an empty search text must not reach the
  // division. Otherwise, 7 characters with 2 replaced by 3 give 14 / 4 * 6 + 14 % 4 + 2 = 22
  // bytes.
  if (search == 0 || search >= replacement) return arguments[0]->max_size;
  return ClampSize(text / search * replacement + text % search + kEmptyTextSize);
}

uint32_t ReplicatedSize(const FLParseNode& text, const FLParseNode& count) {
  if (!count.IsLiteral(FLValueTag::kInteger)) return kUnboundedSize;
  // Widened before the product, which could wrap in 32 bits. The terminator counts once: 3
  // characters taken 4 times need 6 * 4 + 2 = 26 bytes.
  return ClampSize(int64_t{text.max_size - kEmptyTextSize} * count.value().integer() + kEmptyTextSize);
}

uint32_t CurrentFieldSize(const FLHostFormula& formula) {
  // The checker has seen to the kind of formula and to its field.
  return static_cast<const DictionaryFormulaInterface&>(formula).GetCurrentFieldObject()->GetValueSize();
}

}  // namespace

uint32_t EstimateFunctionLength(const FLHostFormula& formula, const FLParseNode& call) {
  using enum FLFunctionId;
  const Arguments arguments = ListElements(call.second);
  switch (call.first->callee().id) {
    // None of these lengthens a text. The size of an array is that of its largest element, so it
    // needs no rule of its own.
    case kTrim:
    case kTrimLeft:
    case kTrimRight:
    case kUpperCase:
    case kLowerCase:
    case kProperCase:
    case kStrReverse:
    case kFilter:
    case kSplit: return arguments[0]->max_size;
    case kJoin:
    case kDefaultAttribute:
    case kGridRowColumnValue:
    case kMaximum:
    case kMinimum: return kUnboundedSize;
    // Their other arguments are not texts, and have no size.
    case kChoose:
    case kIIf:
    case kSwitch: return LargestSize(arguments);
    case kLeft:
    case kRight: return CountedSize(*arguments[1]);
    case kSpace: return CountedSize(*arguments[0]);
    case kMid: return MidSize(arguments);
    case kReplace: return ReplaceSize(arguments);
    case kReplicateString: return ReplicatedSize(*arguments[0], *arguments[1]);
    case kChr:
    case kChrW: return SizeOfLength(1);
    case kRoman: return kRomanSize;
    case kMonthName:
    case kWeekdayName: return kCalendarNameSize;
    case kToWords: return kWordsSize;
    case kToText: return EstimateToText(arguments);
    case kCurrentFieldValue: return CurrentFieldSize(formula);
    case kUserFunction: return EstimateUserFunctionLength(call);
    default: Fail(FLCompileError::kUnsupportedConstruct, call);
  }
}

uint32_t LargestSize(std::span<const FLParseNode* const> values) {
  // Starting from the empty text gives an empty list a valid size.
  uint32_t largest = kEmptyTextSize;
  for (const FLParseNode* value : values) largest = std::max(largest, value->max_size);
  return largest;
}

}  // namespace dictdriver
