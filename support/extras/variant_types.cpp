#include "tolib/extras/variant_types.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/exceptions.h"
#include "tolib/date_time_record.h"
#include "tolib/number_text.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

constexpr int kMaxNesting = 32;
constexpr int kShortYearBase = 1900;
constexpr int kFirstLongYear = 100;

constexpr VARTYPE WithoutReference(VARTYPE type) { return type & ~VT_BYREF; }

const VARIANT& Innermost(const VARIANT& value) {
  static constexpr VARIANT kEmpty{};
  const VARIANT* inner = &value;
  for (int depth = 0; inner && depth < kMaxNesting; ++depth, inner = inner->pvarVal) {
    if (WithoutReference(inner->vt) != VT_VARIANT) return *inner;
  }
  return kEmpty;
}

template <typename Pointer>
Pointer PointerIn(const VARIANT& value, Pointer direct) {
  if (!(value.vt & VT_BYREF)) return direct;
  return value.byref ? *static_cast<const Pointer*>(value.byref) : nullptr;
}

}  // namespace

VARTYPE GetBaseType(const VARIANT& value) { return WithoutReference(Innermost(value).vt); }

VARTYPE GetElementType(const VARIANT& value) { return GetBaseType(value) & ~VT_ARRAY; }

bool IsOfType(const VARIANT& value, std::initializer_list<VARTYPE> types) {
  return std::ranges::find(types, GetBaseType(value)) != types.end();
}

bool IsIntegerVariant(const VARIANT& value) {
  return IsOfType(value, {VT_I1, VT_I2, VT_I4, VT_I8, VT_INT, VT_UI1, VT_UI2, VT_UI4, VT_UI8, VT_UINT});
}

bool IsArgumentOfKind(const VARIANT& value, ArgumentKind kind, bool optional) {
  constexpr VARTYPE kVariants = VT_ARRAY | VT_VARIANT;
  if (optional && IsOfType(value, {VT_EMPTY, VT_ERROR})) return true;
  switch (kind) {
    case ArgumentKind::kInteger: return IsOfType(value, {VT_I2, VT_I4});
    case ArgumentKind::kNumber: return IsOfType(value, {VT_I2, VT_I4, VT_R8});
    case ArgumentKind::kDate: return IsDateVariant(value);
    case ArgumentKind::kText: return IsTextVariant(value);
    case ArgumentKind::kBoolean: return IsBooleanVariant(value);
    case ArgumentKind::kDispatch: return IsOfType(value, {VT_DISPATCH});
    case ArgumentKind::kIntegerArray: return IsOfType(value, {kVariants, VT_ARRAY | VT_I2, VT_ARRAY | VT_I4});
    case ArgumentKind::kDispatchArray: return IsOfType(value, {kVariants, VT_ARRAY | VT_DISPATCH});
    case ArgumentKind::kTextArray: return IsOfType(value, {kVariants, VT_ARRAY | VT_BSTR});
  }
  return false;
}

Variant ConvertedVariant(const VARIANT& value, VARTYPE type) {
  Variant converted;
  if (const HRESULT result = VariantChangeType(converted, Innermost(value), type); Failed(result))
    throw COleException(result);
  return converted;
}

Component* GetVariantObject(const VARIANT& value) {
  const VARIANT& inner = Innermost(value);
  return IsObjectVariant(inner) ? PointerIn(inner, inner.punkVal) : nullptr;
}

SAFEARRAY* GetVariantArray(const VARIANT& value) {
  const VARIANT& inner = Innermost(value);
  return IsArrayVariant(inner) ? PointerIn(inner, inner.parray) : nullptr;
}

CString TakeGlobalText(HGLOBAL block) {
  const std::unique_ptr<DbGlobalMemory, decltype(&GlobalFree)> owner(block, GlobalFree);
  return DuplicateUtf16Bytes({static_cast<const uint8_t*>(GlobalLock(block)), GlobalSize(block)});
}

HGLOBAL CopyTextToGlobal(TextView text) {
  HGLOBAL block = GlobalAlloc((text.size() + 1) * sizeof(char16_t));
  if (block) text.copy(static_cast<char16_t*>(GlobalLock(block)), text.size());
  return block;
}

void NormalizeVariant(Variant& value) {
  if (IsOfType(value, {VT_I1})) {
    value = ConvertedVariant(value, VT_I2);
  } else if (IsOfType(value, {VT_UI2, VT_INT, VT_UI4, VT_UINT})) {
    const bool fits = VariantToDouble(value) <= std::numeric_limits<int32_t>::max();
    value = ConvertedVariant(value, fits ? VT_I4 : VT_DECIMAL);
  }
}

void RoundVariant(Variant& value) {
  if (IsDoubleVariant(value)) value = Variant::Number(RoundTo15SignificantDigits(VariantToDouble(value)));
  if (IsDateVariant(value)) value = Variant::Date(RoundTo15SignificantDigits(VariantToDate(value)));
}

DateTimePair VariantToDateTimePair(const VARIANT& value) {
  const auto time = IsDateVariant(value) ? platform::FromOleDate(VariantToDate(value)) : std::nullopt;
  if (!time) return {kNoDate, kNoTime};
  const DateTimeRecord record = DateTimeRecord::FromSystemTime(*time);
  return {record.day == kOleEpochDay ? 0 : record.day, record.seconds};
}

Variant DateTimeToVariant(DayNumber day, SecondsOfDay seconds) {
  if (day == kNoDate) return {};
  CalendarDate date = JulianDayToDate(day);
  if (date.year >= 0 && date.year < kFirstLongYear) date.year += kShortYearBase;
  const std::optional<int32_t> ole_day = OleDayOfCalendarDate(date);
  if (!ole_day) return {};
  return Variant::Date(platform::MakeOleDate(*ole_day, seconds == kNoTime ? 0 : seconds));
}

Variant SecondsOfDayToVariant(SecondsOfDay seconds) {
  return seconds == kNoTime ? Variant() : Variant::Date(platform::MakeOleDate(0, seconds));
}

}  // namespace dictdriver
