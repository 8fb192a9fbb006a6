/*
 * Checks conversions between variant types, comparison and rounding of decimals, deep copies of
 * variants and the tracking of global memory handles. The large table of conversions goes through
 * Via, which converts a value to the type under test and then to text, so that one string states
 * either the result or the kind of failure. The other tests call the functions directly.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/decimal.h"
#include "platform/variant.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::platform {
namespace {

// The value converted to `type`, and from there to text.
std::string Via(Variant value, VARTYPE type) {
  // Source and target are the same variant, so the conversion has to work in place. Each failure
  // other than an overflow reads as "mismatch".
  const HRESULT result = VariantChangeType(value, value, type);
  if (Failed(result)) return result == DISP_E_OVERFLOW ? "overflow" : "mismatch";
  EXPECT_EQ(value.vt, type);
  EXPECT_EQ(VariantChangeType(value, value, VT_BSTR), S_OK);
  return ToUtf8(BstrView(value.bstrVal));
}

// Ties go to the even neighbour, so 2.5 gives 2 and -3.5 gives -4. The range is checked after
// rounding: 255.5 becomes 256, one too many for a byte, while -0.5 becomes 0 and fits an unsigned
// type.
TEST(VariantChangeType, IsExactRoundsHalfToEvenAndRefusesOverflow) {
  // The texts depend on the locale: the comma in "1,234.50" groups digits, and dates come out with
  // the month first.
  const kit::ScopedLocale locale("en_US");
  const auto text = Variant::Text;
  const auto number = Variant::Number;
  // Currency counts ten-thousandths: 0.03125 is 312.5 of them and ties down to 0.0312, and 25000
  // of them are 2.5, which gives 2. The largest decimal is 79228162514264337593543950335; with .5
  // added it ties up to the even number above and overflows. A number too small for a double, such
  // as 1e-400, becomes 0 and is no overflow. An empty variant counts as 0, but Null does not
  // convert.
  const std::tuple<Variant, VARTYPE, const char*> cases[] = {
      {number(2.5), VT_I4, "2"},
      {number(-3.5), VT_I2, "-4"},
      {number(255.5), VT_UI1, "overflow"},
      {number(-0.5), VT_UI4, "0"},
      {number(0x1p63), VT_I8, "overflow"},
      {number(std::nan("")), VT_I4, "overflow"},
      {number(0.1), VT_DECIMAL, "0.1"},
      {number(1e29), VT_DECIMAL, "overflow"},
      {number(0.03125), VT_CY, "0.0312"},
      {number(1e15), VT_CY, "overflow"},
      {number(1e39), VT_R4, "overflow"},
      {number(1e20), VT_BSTR, "1E+20"},
      {number(45350.5), VT_DATE, "2/28/2024 12:00:00 PM"},
      {number(3e6), VT_DATE, "overflow"},
      {Variant::Currency({25000}), VT_I4, "2"},
      {Variant::Currency({INT64_MIN}), VT_DECIMAL, "-922337203685477.5808"},
      {text(u" -1,234.50e1 "), VT_R8, "-12345"},
      {text(u"18446744073709551615"), VT_UI8, "18446744073709551615"},
      {text(u"9223372036854775808"), VT_I8, "overflow"},
      {text(u"-922337203685477.5808"), VT_CY, "-922337203685477.5808"},
      {text(u"922337203685477.5808"), VT_CY, "overflow"},
      {text(u"79228162514264337593543950335"), VT_DECIMAL, "79228162514264337593543950335"},
      {text(u"79228162514264337593543950335.5"), VT_DECIMAL, "overflow"},
      {text(u"9.99999999999999999999999999995"), VT_DECIMAL, "10"},
      {text(u"1e-400"), VT_R8, "0"},
      {text(u"12abc"), VT_I4, "mismatch"},
      {text(u""), VT_R8, "mismatch"},
      {text(u"true"), VT_BOOL, "-1"},
      {text(u"1:30"), VT_DATE, "1:30:00 AM"},
      {Variant(), VT_I4, "0"},
      {Variant::Null(), VT_BSTR, "mismatch"},
  };
  for (const auto& [value, type, expected] : cases) EXPECT_EQ(Via(value, type), expected);
}

TEST(VariantChangeType, FollowsReferencesButNotInCircles) {
  // Two steps to follow: outer refers to inner, which refers to the integer.
  int16_t small = -7;
  VARIANT inner{};
  inner.vt = VT_BYREF | VT_I2;
  inner.byref = &small;
  VARIANT outer{};
  outer.vt = VT_BYREF | VT_VARIANT;
  outer.pvarVal = &inner;
  Variant result;
  ASSERT_EQ(VariantChangeType(result, outer, VT_R8), S_OK);
  EXPECT_EQ(result.dblVal, -7);
  // Now outer refers to itself, and following it without a limit would never end.
  outer.pvarVal = &outer;
  EXPECT_EQ(VariantChangeType(result, outer, VT_R8), E_INVALIDARG);
}

TEST(Decimal, ComparesAndRoundsAcrossScales) {
  const auto decimal = [](TextView text) { return DecimalFromText(text).value(); };
  EXPECT_EQ(CompareDecimals(decimal(u"1.50"), decimal(u"1.5")), 0);
  EXPECT_EQ(CompareDecimals(decimal(u"-2"), decimal(u"-1.9999999999999999999999999999")), -1);
  // Brought to the 28 decimal places of the other, 7e28 would need 57 digits, far more than a
  // decimal holds, so the comparison cannot simply align the scales.
  EXPECT_EQ(CompareDecimals(decimal(u"7e28"), decimal(u"1e-28")), 1);
  // Exactly half of a ten-thousandth ties to the even 0; anything above half gives 1.
  EXPECT_EQ(CurrencyFromText(u"0.00005").value().int64, 0);
  EXPECT_EQ(CurrencyFromText(u"0.000050001").value().int64, 1);
  // The sign goes with the digits: the result is "0" and not "-0".
  EXPECT_EQ(DecimalToText(TruncateDecimal(decimal(u"-0.9"))), u"0");
  EXPECT_EQ(DecimalToDouble(decimal(u"0.3000000000000000000000000001")), 0.3);
}

TEST(Variant, CopiesDeeply) {
  Variant original = Variant::Array(VT_VARIANT, 1);
  // The length is given because the text has a null inside. A copy that stopped there would hold
  // only "a".
  const TextView with_nul(u"a\0b", 3);
  *static_cast<VARIANT*>(original.parray->data) = Variant::Text(with_nul).Detach();
  const Variant copy = original;
  // Drops the original's array before the copy is read, so a copy that shared its data would now
  // point to freed memory.
  original = Variant();
  EXPECT_EQ(BstrView(static_cast<VARIANT*>(copy.parray->data)->bstrVal), with_nul);
}

TEST(GlobalMemory, KnowsWhichHandlesAreAlive) {
  HGLOBAL block = GlobalAlloc(3);
  EXPECT_EQ(GlobalSize(block), 3U);
  GlobalFree(block);
  EXPECT_EQ(GlobalLock(block), nullptr);
  // Freeing a dead handle again must do nothing; the test passes if it gets past this line.
  GlobalFree(block);
}

}  // namespace
}  // namespace dictdriver::platform
