/*
 * Converts between VARIANTs and the driver's own typed values and checks both the results and the
 * statuses of refusals. A driver value is a type with a pointer to its data, so the data, or the
 * object whose view() is used, must live until the conversion is done.
 */
#include "driver/values/variants.h"

#include <array>

#include <gtest/gtest.h>

#include "driver/properties/engine_properties.h"
#include "platform/decimal.h"
#include "tolib/date_time_record.h"

namespace dictdriver::driver {
namespace {

double AsNumber(Variant variant) {
  EXPECT_EQ(VariantChangeType(variant, variant, VT_R8), S_OK);
  return variant.dblVal;
}

TEST(Variants, ValuesSurviveTheRoundTrip) {
  // Several values fit only the unsigned type of their width: 200 would be -56 as a signed byte.
  // The currency counts ten-thousandths, so -15000 is -1.5. The date is 6:00 on 29 December 1899,
  // as the fraction counts forward even before day 0.
  const Variant variants[] = {
      MakeVariant(VT_I1, int8_t{-3}),
      MakeVariant(VT_UI1, uint8_t{200}),
      MakeVariant(VT_I2, int16_t{-300}),
      MakeVariant(VT_UI2, uint16_t{60000}),
      Variant::Integer(-70000),
      MakeVariant(VT_UI4, uint32_t{4000000000}),
      Variant::Number(0.1),
      Variant::Currency({-15000}),
      Variant::Boolean(true),
      Variant::Date(-1.25),
      Variant::Decimal(platform::DecimalFromInt64(-7)),
  };
  for (const Variant& variant : variants) {
    const Variant back = DriverValueToVariant(VariantToDriverValue(variant).view());
    EXPECT_EQ(back.vt, variant.vt);
    EXPECT_EQ(AsNumber(back), AsNumber(variant)) << "type " << variant.vt;
  }
}

TEST(Variants, KeepTheirOddities) {
  const uint16_t two = 2;
  EXPECT_EQ(DriverValueToVariant({DB_TYPE_BOOLEAN, &two}).boolVal, VARIANT_FALSE);
  const DateTimeRecord none;
  EXPECT_EQ(DriverValueToVariant({DB_TYPE_DATE, &none}).date, 0.0);
  // 1500 is a leap year in the Julian calendar but not in the Gregorian, so 29 February becomes 1
  // March and the two dates meet.
  const DateTimeRecord leap_day{DateToJulianDay(1500, 2, 29), 0, 0};
  const DateTimeRecord march_1{DateToJulianDay(1500, 3, 1), 0, 0};
  EXPECT_EQ(DriverValueToVariant({DB_TYPE_DATE_TIME, &leap_day}).date,
            DriverValueToVariant({DB_TYPE_DATE_TIME, &march_1}).date);
  const uint64_t large = ~uint64_t{0};
  EXPECT_EQ(platform::DecimalToUInt64(DriverValueToVariant({DB_TYPE_UINT64, &large}).decVal), large);

  // An empty text still stores its terminator, while a null BSTR becomes a value without a type.
  EXPECT_EQ(StoredSize(VariantToDriverValue(Variant::Text(u"")).view()), sizeof(char16_t));
  EXPECT_EQ(VariantToDriverValue(MakeVariant(VT_BSTR, uintptr_t{0})).view().type, DB_TYPE_NONE);
}

TEST(Variants, RefuseWhatHasNoCounterpart) {
  const uint32_t cell = 0;
  // Room for one UTF-16 character and its terminator: "a" takes all 4 bytes, "ab" would need 6.
  std::array<std::byte, 4> buffer{};
  EXPECT_EQ(StatusOf([&] { DriverValueToVariant({DB_TYPE_FOUR_BYTES, &cell}); }), DB_FAILED);
  EXPECT_EQ(StatusOf([] { VariantToDriverValue(MakeVariant(VT_I8, int64_t{1})); }),
            DB_CONVERSION_NOT_SUPPORTED);
  EXPECT_EQ(StatusOf([&] { VariantToDriverValueInto(Variant::Text(u"ab"), buffer); }), DB_BUFFER_TOO_SMALL);
  EXPECT_EQ(VariantToDriverValueInto(Variant::Text(u"a"), buffer), DB_TYPE_STRING);
}

TEST(Variants, ABlobNeedsALiveBlock) {
  HGLOBAL block = GlobalAlloc(3);
  static_cast<uint8_t*>(GlobalLock(block))[2] = 7;
  // The value points to the handle and not to the bytes. The copy needs a block of its own, since
  // this one is freed before the copy is read.
  const Scalar copy = CopyDriverValue({DB_TYPE_BLOB, &block});
  GlobalFree(block);
  EXPECT_EQ(StatusOf([&] { DriverValueToVariant({DB_TYPE_BLOB, &block}); }), DB_FAILED);

  const Variant bytes = DriverValueToVariant(copy.view());
  EXPECT_EQ(ByteArrayOf(bytes).value_or(ByteView()).back(), 7);
  EXPECT_FALSE(TryDriverValueToVariant(copy.view()));

  block = GlobalAlloc(0);
  EXPECT_EQ(GlobalMemoryToByteArray(block).vt, VT_EMPTY);
  GlobalFree(block);
}

TEST(Variants, AnArrayKeepsOnlyItsTexts) {
  const Variant array = Variant::Array(VT_VARIANT, 2);
  auto* elements = static_cast<VARIANT*>(array.parray->data);
  elements[0] = Variant::Integer(1).Detach();
  elements[1] = Variant::Text(u"two").Detach();

  const Owned<DbValue> value = NewRecord<DbValue>();
  VariantToDbValue(array, *value);
  const Variant back = PropertyValueToVariant(value.get());
  ASSERT_EQ(back.vt, VT_ARRAY | VT_VARIANT);
  elements = static_cast<VARIANT*>(back.parray->data);
  // The integer is dropped but its place is kept, so the text stays at index 1.
  EXPECT_EQ(elements[0].vt, VT_EMPTY);
  EXPECT_EQ(BstrView(elements[1].bstrVal), u"two");
}

}  // namespace
}  // namespace dictdriver::driver
