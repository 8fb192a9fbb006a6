// The text functions whose results can grow. Each stops as soon as it would pass the limit of a text or an
// array.

#include <limits>
#include <vector>

#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/text/compare_mode.h"
#include "formula/runtime/functions/text/text_finder.h"

namespace dictdriver {
namespace {

// A count, of which -1 and anything from 65535 on set no limit. Nothing for a fraction or less than -1.
std::optional<size_t> GetLimitArg(const FLCall& call, size_t index) {
  constexpr int32_t kAll = -1;
  const auto count = call.Has(index) ? call.GetIntegerArg(index, kAll, INT32_MAX) : kAll;
  if (!count) return std::nullopt;
  return count == kAll || count >= UINT16_MAX ? std::numeric_limits<size_t>::max() : *count;
}

TextView GetDelimiterArg(const FLCall& call, size_t index) {
  return call.Has(index) ? call.GetStringArg(index) : u" ";
}

// Calls `visit` with each piece between the first `cuts` occurrences of `separator`, and with the
// rest. Stops, and answers false, when `visit` does.
template <typename Visitor>
bool ForEachPiece(TextView text, TextView separator, size_t cuts, Case letter_case, Visitor visit) {
  const SearchText searched(text, letter_case);
  const SearchText pattern(separator, letter_case);
  const TextFinder finder(pattern.view());
  size_t start = 0;
  for (; cuts > 0; --cuts) {
    const size_t end = finder.FindIn(searched.view(), start);
    if (end == TextView::npos) break;
    if (!visit(text.substr(start, end - start))) return false;
    start = end + separator.size();
  }
  return visit(text.substr(start));
}

// Puts pieces together with a separator between them.
class Joiner {
 public:
  explicit Joiner(TextView separator) : separator_(separator) {}

  // False when the text would become too long.
  bool Add(TextView piece) {
    const TextView gap = started_ ? separator_ : TextView();
    if (text_.size() + gap.size() + piece.size() > kMaxFormulaTextLength) return false;
    text_.append(gap).append(piece);
    started_ = true;
    return true;
  }

  FLValue Take() { return FLValue::String(std::move(text_)); }

 private:
  TextView separator_;
  CString text_;
  bool started_ = false;
};

bool Replace(FLCall& call) {
  constexpr TextView kName = u"Replace";
  const auto start = call.Has(3) ? call.GetIntegerArg(3, 1, INT32_MAX) : 1;
  if (!start) return call.RaiseArgumentError(kName, 3);
  const auto count = GetLimitArg(call, 4);
  if (!count) return call.RaiseArgumentError(kName, 4);
  const auto letter_case = GetCompareModeArg(call, 5);
  if (!letter_case) return call.RaiseError(FLRuntimeError::kInvalidCompareMode);

  const TextView text = FromPosition(call.GetStringArg(0), *start);
  const TextView pattern = call.GetStringArg(1);
  if (pattern.empty()) return call.ReturnString(text);
  Joiner result(call.GetStringArg(2));
  const bool fits =
      ForEachPiece(text, pattern, *count, *letter_case, [&](TextView piece) { return result.Add(piece); });
  return fits ? call.Return(result.Take()) : call.RaiseError(FLRuntimeError::kStringTooLong);
}

bool Join(FLCall& call) {
  if (call[0].type() != FLValueType::kStringArray) return call.RaiseTypeError();
  Joiner result(GetDelimiterArg(call, 1));
  for (const FLValue& element : call[0].elements()) {
    if (!result.Add(element.text())) return call.RaiseError(FLRuntimeError::kStringTooLong);
  }
  return call.Return(result.Take());
}

bool Split(FLCall& call) {
  const auto limit = GetLimitArg(call, 2);
  if (!limit) return call.RaiseArgumentError(u"Split", 2);
  const auto letter_case = GetCompareModeArg(call, 3);
  if (!letter_case) return call.RaiseError(FLRuntimeError::kInvalidCompareMode);

  const TextView text = call.GetStringArg(0);
  const TextView delimiter = GetDelimiterArg(call, 1);
  const size_t cuts = delimiter.empty() || limit == 0 ? 0 : *limit - 1;
  std::vector<FLValue> pieces;
  const auto add = [&](TextView piece) {
    pieces.push_back(FLValue::String(CString(piece)));
    return pieces.size() <= kMaxFormulaArrayLength;
  };
  if (!text.empty() && !ForEachPiece(text, delimiter, cuts, *letter_case, add)) {
    return call.RaiseError(FLRuntimeError::kInvalidArraySize);
  }
  return call.Return(FLValue::Array(FLValueTag::kString, std::move(pieces)));
}

bool ReturnRepeated(FLCall& call, TextView text, size_t count_index) {
  const auto count = call.GetIntegerArg(count_index, 0, INT32_MAX);
  if (!count || text.size() * *count > kMaxFormulaTextLength)
    return call.RaiseError(FLRuntimeError::kInvalidRepeatCount);
  const size_t length = text.size() * *count;
  CString repeated;
  repeated.reserve(length);
  while (repeated.size() < length) repeated += text;
  return call.Return(FLValue::String(std::move(repeated)));
}

bool Space(FLCall& call) { return ReturnRepeated(call, u" ", 0); }

bool ReplicateString(FLCall& call) { return ReturnRepeated(call, call.GetStringArg(0), 1); }

bool UBound(FLCall& call) {
  if (call[0].tag() != FLValueTag::kArray) return call.RaiseTypeError();
  return call.ReturnPlain(call[0].elements().size());
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kReplace, Replace}, {FLFunctionId::kJoin, Join},
    {FLFunctionId::kSplit, Split},     {FLFunctionId::kUBound, UBound},
    {FLFunctionId::kSpace, Space},     {FLFunctionId::kReplicateString, ReplicateString},
};

}  // namespace

FLFunctionFamily TextBuildingFunctions() { return kFunctions; }

}  // namespace dictdriver
