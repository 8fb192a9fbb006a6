#include "driver/rowset/formula_values.h"

#include <algorithm>
#include <limits>
#include <new>

#include "formula/core/scaled_number.h"
#include "formula/core/value.h"
#include "platform/decimal.h"
#include "tolib/date_time_record.h"
#include "tolib/text_util.h"

namespace dictdriver::driver {
namespace {

using Data = std::optional<FLHostData>;

constexpr size_t kMaxLongTextLength = 65534;
constexpr int64_t kScale = 100;
constexpr uint8_t kScaleDigits = 2;

bool ChangeType(VARIANT& variant, VARTYPE type) {
  if (variant.vt == type) return true;
  const HRESULT result = VariantChangeType(variant, variant, type);
  if (result == E_OUTOFMEMORY) throw std::bad_alloc();
  return Succeeded(result);
}

template <typename Integer>
Data ReadInteger(VARIANT& variant, VARTYPE type, const Integer& member) {
  return ChangeType(variant, type) ? Data(int64_t{member}) : std::nullopt;
}

// Decimals and currency are scaled while they are still exact, so that 0.07 becomes 7 and
// not 7.000000000000001.
Data ReadScaledNumber(VARIANT& variant) {
  constexpr int64_t kLargestScalable = std::numeric_limits<int64_t>::max() / kScale;
  if (variant.vt == VT_DECIMAL && variant.decVal.scale > 0) {
    DECIMAL shifted = variant.decVal;
    const uint8_t digits = std::min(shifted.scale, kScaleDigits);
    shifted.scale -= digits;
    return platform::DecimalToDouble(shifted) * (digits == kScaleDigits ? 1 : 10);
  }
  if (variant.vt == VT_CY && variant.cyVal.int64 >= -kLargestScalable &&
      variant.cyVal.int64 <= kLargestScalable) {
    return platform::CurrencyToDouble({variant.cyVal.int64 * kScale});
  }
  return ChangeType(variant, VT_R8) ? Data(ScaleToNumber(variant.dblVal)) : std::nullopt;
}

Data ReadDateTime(VARIANT& variant) {
  if (variant.vt == VT_DECIMAL) {
    // This is how an engine delivers a day that a DATE cannot hold: in the high and the middle word.
    return DateTimePair{static_cast<DayNumber>(variant.decVal.Hi32),
                        static_cast<SecondsOfDay>(variant.decVal.Lo64 >> 32)};
  }
  if (!ChangeType(variant, VT_DATE)) return std::nullopt;
  const DateTimeRecord moment = DateTimeRecord::FromVariantDate(variant.date);
  return DateTimePair{moment.day, moment.seconds};
}

Data ReadText(VARIANT& variant, size_t max_length) {
  AdjustVariantForType(variant, DB_TYPE_STRING);
  if (!ChangeType(variant, VT_BSTR)) return std::nullopt;
  if (!variant.bstrVal) return FLHostData();
  return UpToNul(BstrView(variant.bstrVal).substr(0, max_length));
}

Variant DateVariant(DayNumber day, SecondsOfDay seconds) {
  return Variant::Date(DateTimeRecord{day, seconds}.ToVariantDate());
}

}  // namespace

Data VariantToValue(VARIANT& variant, DbValueType type, uint32_t size) {
  if (variant.vt == VT_EMPTY || variant.vt == VT_NULL) return FLHostData();
  switch (type) {
    case DB_TYPE_INT8: return ReadInteger(variant, VT_I1, variant.cVal);
    case DB_TYPE_UINT8: return ReadInteger(variant, VT_UI1, variant.bVal);
    case DB_TYPE_INT16: return ReadInteger(variant, VT_I2, variant.iVal);
    case DB_TYPE_UINT16: return ReadInteger(variant, VT_UI2, variant.uiVal);
    case DB_TYPE_INT32: return ReadInteger(variant, VT_I4, variant.lVal);
    case DB_TYPE_UINT32: return ReadInteger(variant, VT_UI4, variant.ulVal);
    case DB_TYPE_NUMBER:
    case DB_TYPE_CURRENCY: return ReadScaledNumber(variant);
    case DB_TYPE_BOOLEAN:
      return ChangeType(variant, VT_BOOL) ? Data(variant.boolVal != VARIANT_FALSE) : std::nullopt;
    case DB_TYPE_DATE:
    case DB_TYPE_TIME:
    case DB_TYPE_DATE_TIME: return ReadDateTime(variant);
    case DB_TYPE_STRING: return ReadText(variant, std::max(size, 1U) - 1);
    case DB_TYPE_TRANSIENT_STRING:
    case DB_TYPE_LONG_STRING: return ReadText(variant, kMaxLongTextLength);
    default: return FLHostData();
  }
}

std::optional<Variant> ValueToVariant(const FLValue* value, DbValueType type) {
  if (!value) return Variant();
  switch (type) {
    case DB_TYPE_NUMBER: return Variant::Number(ScaledToPlain(value->number()));
    case DB_TYPE_CURRENCY: {
      const std::optional<CY> amount = platform::CurrencyFromDouble(ScaledToPlain(value->number()));
      return amount ? std::optional(Variant::Currency(*amount)) : std::nullopt;
    }
    case DB_TYPE_BOOLEAN: return Variant::Boolean(value->boolean());
    case DB_TYPE_DATE: return DateVariant(value->day(), kNoTime);
    case DB_TYPE_TIME: return DateVariant(kNoDate, value->seconds());
    case DB_TYPE_DATE_TIME: return DateVariant(value->day(), value->seconds());
    case DB_TYPE_STRING: return Variant::Text(UpToNul(value->text()));
    default: return Variant();
  }
}

void AdjustVariantForType(VARIANT& value, DbValueType wanted_type) {
  if (value.vt != VT_DATE || wanted_type != DB_TYPE_STRING) return;
  value = Variant::Text(FormatTimestampText(value.date)).Detach();
}

}  // namespace dictdriver::driver
