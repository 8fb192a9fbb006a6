#include "driver/rowset/formula_values.h"

#include <gtest/gtest.h>

#include "formula/core/value.h"
#include "tolib/dates.h"

namespace dictdriver::driver {
namespace {

using Data = std::optional<FLHostData>;

Variant Decimal(uint64_t digits, uint8_t scale) { return Variant::Decimal({.scale = scale, .Lo64 = digits}); }

TEST(FormulaValues, AColumnIsReadAsItsFieldsType) {
  const CString long_text(70000, u'x');
  const Variant day_and_seconds = Variant::Decimal({.Hi32 = 5, .Lo64 = uint64_t{60} << 32});
  struct {
    Variant variant;
    DbValueType type;
    uint32_t size;
    Data expected;
  } cases[] = {
      {Variant::Null(), DB_TYPE_NUMBER, 8, FLHostData()},
      {Variant::Currency({700}), DB_TYPE_CURRENCY, 8, 7.0},
      {Variant::Number(0.07), DB_TYPE_NUMBER, 8, 0.07 * 100},
      {Decimal(12345, 3), DB_TYPE_NUMBER, 8, 1234.5},
      {Decimal(15, 1), DB_TYPE_NUMBER, 8, 150.0},
      {Variant::Integer(300), DB_TYPE_INT16, 60000, int64_t{300}},
      {Variant::Integer(300), DB_TYPE_INT8, 1, std::nullopt},
      {Variant::Integer(2), DB_TYPE_BOOLEAN, 0, true},
      {Variant::Date(0.5), DB_TYPE_DATE_TIME, 8, DateTimePair{kOleEpochDay, 43200}},
      {Variant::Date(1 - 1e-9), DB_TYPE_DATE_TIME, 8, DateTimePair{kOleEpochDay + 1, 0}},
      {day_and_seconds, DB_TYPE_DATE_TIME, 8, DateTimePair{5, 60}},
      {Variant::Text(u"0123456789"), DB_TYPE_STRING, 10, TextView(u"012345678")},
      {Variant::Text(u"abc"), DB_TYPE_STRING, 0, TextView()},
      {Variant::Date(36526 + 45015.25 / 86400), DB_TYPE_STRING, 30, TextView(u"2000/01/01 12:30:15.25")},
      {Variant::Integer(12), DB_TYPE_TRANSIENT_STRING, 0, TextView(u"12")},
      {Variant::Text(long_text), DB_TYPE_LONG_STRING, 4, TextView(long_text).substr(0, 65534)},
      {Variant::Text(u"abc"), DB_TYPE_BLOB, 4, FLHostData()},
      {Variant::Integer(1), DB_TYPE_INT64, 8, FLHostData()},
  };
  for (auto& c : cases) {
    EXPECT_TRUE(VariantToValue(c.variant, c.type, c.size) == c.expected) << "case " << &c - cases;
  }
}

TEST(FormulaValues, AResultIsUnscaled) {
  const auto converted = [](const FLValue& value, DbValueType type) {
    return ValueToVariant(&value, type).value_or(Variant::Null());
  };
  // Dividing by 100 would give other last bits.
  EXPECT_EQ(converted(FLValue::Number(35), DB_TYPE_NUMBER).dblVal, 35 * 0.01);
  EXPECT_EQ(converted(FLValue::Number(150), DB_TYPE_CURRENCY).cyVal.int64, 15000);
  EXPECT_EQ(converted(FLValue::Number(1e30), DB_TYPE_CURRENCY).vt, VT_NULL);
  EXPECT_EQ(converted(FLValue::Date(kNoDate), DB_TYPE_DATE).date, 0.0);
  EXPECT_EQ(converted(FLValue::Time(21600), DB_TYPE_TIME).date, 0.25);
  EXPECT_EQ(converted(FLValue::DateTime({kOleEpochDay - 1, 21600}), DB_TYPE_DATE_TIME).date, -1.25);
  // A Julian leap day that the OLE calendar lacks is the day after February 28.
  const DayNumber february_28 = DateToJulianDay(1500, 2, 28);
  EXPECT_EQ(converted(FLValue::Date(february_28 + 1), DB_TYPE_DATE).date,
            converted(FLValue::Date(february_28), DB_TYPE_DATE).date + 1);
  EXPECT_EQ(converted(FLValue::DateTime({february_28 + 1, 21600}), DB_TYPE_DATE_TIME).date,
            converted(FLValue::DateTime({february_28, 0}), DB_TYPE_DATE_TIME).date + 1 - 0.25);
  EXPECT_EQ(ValueToVariant(nullptr, DB_TYPE_STRING).value_or(Variant::Null()).vt, VT_EMPTY);
}

}  // namespace
}  // namespace dictdriver::driver
