/*
 * Converts a condition's VARIANT into the Literal that suits the column it is compared with.
 * TryLiteral picks a converter by the family of the column's type, and the converters share
 * Changed for the automation conversions. A value that does not fit travels back as an empty
 * optional, which ToLiteral turns into an EngineError naming the column.
 */
#include "modules/engine/query/literals.h"

#include <cmath>
#include <new>

#include "modules/engine/engine_error.h"
#include "modules/engine/rows/cell_value.h"
#include "platform/contracts/engine.h"
#include "platform/decimal.h"
#include "platform/variant.h"

namespace dictdriver::engine {
namespace {

// Running out of memory says nothing about the value, so it is thrown instead of being reported as
// not convertible.
std::optional<Variant> Changed(const VARIANT& value, VARTYPE type) {
  Variant changed;
  const HRESULT result = VariantChangeType(changed, value, type);
  if (result == E_OUTOFMEMORY) throw std::bad_alloc();
  if (Failed(result)) return std::nullopt;
  return changed;
}

std::optional<std::string> TextOf(const VARIANT& value) {
  const std::optional<Variant> text = Changed(value, VT_BSTR);
  if (!text) return std::nullopt;
  return ToUtf8(BstrView(text->bstrVal));
}

std::optional<Literal> RealLiteral(const VARIANT& value) {
  const std::optional<Variant> real = Changed(value, VT_R8);
  // NaN is turned away, since it has no place in an ordering and equals nothing.
  if (!real || std::isnan(real->dblVal)) return std::nullopt;
  return real->dblVal;
}

// An exact value stays exact, unless the column is not.
std::optional<Literal> NumberLiteral(const VARIANT& value, DbValueType type) {
  // VARIANT_TRUE is -1, so a plain numeric conversion would compare with -1 instead of 1.
  if (value.vt == VT_BOOL) return int64_t{value.boolVal != VARIANT_FALSE};
  if (type == DB_TYPE_NUMBER || value.vt == VT_R4 || value.vt == VT_R8) return RealLiteral(value);
  const std::optional<Variant> exact = Changed(value, VT_DECIMAL);
  // What does not convert to a DECIMAL, such as a number beyond its range, gets a second chance as
  // a double.
  if (!exact) return RealLiteral(value);
  const DECIMAL& decimal = exact->decVal;
  // 9.00 equals its truncation and becomes the integer 9, while 9.5 becomes the text "9.5". A
  // whole number too large for int64_t also stays a decimal text.
  if (platform::CompareDecimals(decimal, platform::TruncateDecimal(decimal)) == 0) {
    if (const std::optional<int64_t> integer = platform::DecimalToInt64(decimal)) return *integer;
  }
  return DecimalText{ToUtf8(platform::DecimalToText(decimal))};
}

std::optional<Literal> TruthLiteral(const VARIANT& value) {
  // Text is judged by TruthOf and does not go through the conversion to VT_BOOL.
  if (value.vt == VT_BSTR) return TruthOf(Cell::Text(ToUtf8(BstrView(value.bstrVal))));
  const std::optional<Variant> truth = Changed(value, VT_BOOL);
  if (!truth) return std::nullopt;
  return truth->boolVal != VARIANT_FALSE;
}

std::optional<Literal> MomentLiteral(const VARIANT& value, DbValueType type) {
  std::optional<Moment> moment;
  // ISO text is tried first; other text falls through to the general conversion to a date.
  if (value.vt == VT_BSTR) moment = Moment::FromIsoText(ToUtf8(BstrView(value.bstrVal)));
  if (!moment) {
    if (const std::optional<Variant> date = Changed(value, VT_DATE)) moment = Moment::FromOleDate(date->date);
  }
  if (!moment) return std::nullopt;
  // A day lies before its own noon.
  if (type == DB_TYPE_DATE && moment->As(type) != *moment) type = DB_TYPE_DATE_TIME;
  // For a date column, 2024-02-28 keeps the type DB_TYPE_DATE, but 2024-02-28 12:00 is sent as
  // DB_TYPE_DATE_TIME, so its time still counts in the comparison.
  return TypedMoment{moment->As(type), type};
}

std::optional<Literal> TryLiteral(const VARIANT& value, DbValueType type) {
  switch (FamilyOf(type)) {
    case TypeFamily::kNumber: return NumberLiteral(value, type);
    case TypeFamily::kTruth: return TruthLiteral(value);
    case TypeFamily::kMoment: return MomentLiteral(value, type);
    case TypeFamily::kText: return TextOf(value);
    // A blob has no literal form, so ToLiteral throws for this type.
    case TypeFamily::kBlob: break;
  }
  return std::nullopt;
}

}  // namespace

Literal ToLiteral(const VARIANT& value, DbValueType type, const std::string& column_name) {
  if (std::optional<Literal> literal = TryLiteral(value, type)) return std::move(*literal);
  throw EngineError(column_name + " cannot be compared with the value in the condition.",
                    kValueNotConvertible);
}

}  // namespace dictdriver::engine
