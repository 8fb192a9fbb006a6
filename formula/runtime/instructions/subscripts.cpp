/*
 * Selects characters of a text or elements of an array by a position or a range. Position resolves
 * negative numbers, SelectBetween turns bounds into a start and a count, and Select checks the
 * subscript and raises the errors. SelectText and SelectElements then overwrite the subscript on
 * top of the stack with the result. Where the operand lay on the stack too, DropOperand removes
 * it; variables and borrowed arrays stay as they are.
 */
#include "formula/runtime/instructions/subscripts.h"

#include <algorithm>
#include <utility>

#include "formula/runtime/instructions/variables.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

// What a subscript selects from.
struct Extent {
  size_t length;
  size_t last_position;  // the largest that may be named
  CSErrorCode error;
};

Extent ExtentOfText(size_t length) {
  // A text may be subscripted past its end, up to the general length limit, and then gives an
  // empty text. For an array the last position is its length.
  return {length, kMaxFormulaTextLength, FLRuntimeError::kStringSubscript};
}

Extent ExtentOfArray(size_t length) { return {length, length, FLRuntimeError::kArraySubscript}; }

struct Selection {
  size_t first;  // from 0
  size_t count;
};

int64_t Position(FLRuntime& runtime, const FLValue& number, size_t length) {
  const int64_t position = runtime.ToRoundedInteger(number);
  // Negative positions count from the end: with length 5, -1 becomes 5 and -5 becomes 1. -6
  // becomes 0, which is out of bounds, as 0 itself is.
  return position < 0 ? position + static_cast<int64_t>(length) + 1 : position;
}

std::optional<Selection> SelectBetween(int64_t low, int64_t high, FLRangeFlags flags, const Extent& extent) {
  // With both positions at least 1, the conversions to size_t below cannot wrap. cmp_greater
  // compares signed with unsigned by value.
  if (std::min(low, high) < 1 || std::cmp_greater(std::max(low, high), extent.last_position)) {
    return std::nullopt;
  }
  // Bounds given in the wrong order are swapped together with their flags, so each exclusion stays
  // with its own bound. A side that is missing was filled in and takes no part in this.
  if (low > high && flags.HasLower() && flags.HasUpper()) {
    std::swap(low, high);
    flags = flags.Reversed();
  }
  // Low can still exceed high when the upper side is open: from 5 in a text of length 3, high
  // rises from 3 to 5, and the limits below make the selection empty.
  high = std::max(low, high);
  // The end is exclusive and counted from 0. For 2 up to but excluding 4, end is 3 and first is 1,
  // which selects positions 2 and 3.
  const size_t end = std::min<size_t>(flags.UpperIncluded() ? high : high - 1, extent.length);
  // Limiting first by end keeps the count from wrapping: 3 to 3 with both bounds excluded has end
  // 2, and first drops from 3 to 2.
  const size_t first = std::min<size_t>(flags.LowerIncluded() ? low - 1 : low, end);
  return Selection{first, end - first};
}

std::optional<Selection> SelectRange(FLRuntime& runtime, const FLValue& range, const Extent& extent) {
  const FLRangeFlags flags = range.flags();
  const int64_t low = flags.HasLower() ? Position(runtime, range.lower(), extent.length) : 1;
  const int64_t high = flags.HasUpper() ? Position(runtime, range.upper(), extent.length)
                                        : static_cast<int64_t>(extent.length);
  return SelectBetween(low, high, flags, extent);
}

std::optional<Selection> SelectOne(FLRuntime& runtime, const FLValue& number, const Extent& extent) {
  const int64_t position = Position(runtime, number, extent.length);
  // One position is a range with equal, included bounds: 3 gives first 2 and count 1, or count 0
  // past the end of a text.
  return SelectBetween(position, position, {}, extent);
}

// Nothing after an error.
std::optional<Selection> Select(FLRuntime& runtime, const FLValue& subscript, FLSubscript kind,
                                const Extent& extent) {
  const bool by_range = kind == FLSubscript::kRange;
  // The subscript must be of the kind that the instruction names, since SelectRange reads bounds
  // that a plain number does not have.
  const bool suits = by_range ? subscript.tag() == FLValueTag::kRange && IsNumericTag(subscript.element_tag())
                              : IsNumericTag(subscript.tag());
  if (!suits) {
    runtime.RaiseTypeError();
    return std::nullopt;
  }
  const std::optional<Selection> selection = (by_range ? SelectRange : SelectOne)(runtime, subscript, extent);
  if (!selection) runtime.RaiseError(extent.error);
  return selection;
}

// These two replace the subscript on top of the stack by what it selects.
bool SelectText(FLRuntime& runtime, const FLValue& string, FLSubscript kind) {
  if (string.tag() != FLValueTag::kString) return runtime.RaiseTypeError();
  // Positions, also those from the end, are counted within what UpToNul leaves of the text.
  const TextView text = UpToNul(string.text());
  const std::optional<Selection> selection = Select(runtime, runtime.At(0), kind, ExtentOfText(text.size()));
  if (selection) runtime.At(0).SetString(text.substr(selection->first, selection->count));
  return selection.has_value();
}

bool SelectElements(FLRuntime& runtime, const FLValue& array, FLSubscript kind) {
  if (array.tag() != FLValueTag::kArray) return runtime.RaiseTypeError();
  FLValue& top = runtime.At(0);
  const std::optional<Selection> selection =
      Select(runtime, top, kind, ExtentOfArray(array.elements().size()));
  if (!selection) return false;
  // An empty selection, as from a range with both bounds excluded, is an error for arrays, though
  // a text gives an empty text.
  if (selection->count == 0) return runtime.RaiseError(FLRuntimeError::kArraySubscript);

  const auto selected = std::span(array.elements()).subspan(selection->first, selection->count);
  if (kind == FLSubscript::kPosition) {
    // The element is assigned, not taken, because the array is const and may belong to a variable.
    top.Assign(selected.front());
  } else {
    // The span looks into the array, not into the top value, so resetting the top does not disturb
    // it.
    top.SetArray(array.element_tag(), array.range_element_tag());
    top.elements().assign(selected.begin(), selected.end());
  }
  return true;
}

bool DropOperand(FLRuntime& runtime) {
  // The result lies above the operand it came from. It moves down over that operand, so the stack
  // ends one value shorter.
  runtime.At(1).Take(runtime.At(0));
  runtime.Pop();
  return true;
}

}  // namespace

bool SubscriptString(FLRuntime& runtime, FLSubscript kind) {
  return SelectText(runtime, runtime.At(1), kind) && DropOperand(runtime);
}

bool SubscriptArray(FLRuntime& runtime, FLSubscript kind) {
  return SelectElements(runtime, runtime.At(1), kind) && DropOperand(runtime);
}

bool SubscriptString(FLRuntime& runtime, const FLVariableOperand& variable, FLSubscript kind) {
  const FLValue* string = ReadVariable(runtime, variable);
  // The variable is not on the stack, so overwriting the subscript is enough and nothing is
  // dropped.
  return string && SelectText(runtime, *string, kind);
}

bool SubscriptArray(FLRuntime& runtime, const FLVariableOperand& variable, FLSubscript kind) {
  const FLValue* array = ReadVariable(runtime, variable);
  return array && SubscriptArray(runtime, *array, kind);
}

bool SubscriptArray(FLRuntime& runtime, const FLValue& array, FLSubscript kind) {
  return SelectElements(runtime, array, kind);
}

const FLValue* ElementAtPosition(FLRuntime& runtime, const FLValue& array, const FLValue& position) {
  if (array.tag() != FLValueTag::kArray || !IsNumericTag(position.tag())) return nullptr;
  const std::vector<FLValue>& elements = array.elements();
  const int64_t at = Position(runtime, position, elements.size());
  // A position out of bounds gives null and raises no error here, unlike the subscripts above. The
  // pointer leads into the array's own storage, so it holds just as long as the elements stay in
  // place.
  return at >= 1 && std::cmp_less_equal(at, elements.size()) ? &elements[at - 1] : nullptr;
}

std::optional<size_t> ResolveArrayIndex(FLRuntime& runtime, const FLValue& position, size_t length) {
  const std::optional<Selection> selection =
      Select(runtime, position, FLSubscript::kPosition, ExtentOfArray(length));
  // The index counts from 0: with length 4, position 1 gives 0 and -1 gives 3. When there is none,
  // Select has already raised the error.
  return selection ? std::optional(selection->first) : std::nullopt;
}

}  // namespace dictdriver
