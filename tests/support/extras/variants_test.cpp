/*
 * Covers conversions between variants and plain values, text, dates, arrays and objects. Tests
 * fill or inspect the raw VARIANT by hand, while Variant owns its contents until Detach hands them
 * over. Failures show up in two ways, as HRESULT values from some functions and as COleException
 * from others.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "tolib/extras/connection_points.h"
#include "tolib/extras/variant_arrays.h"
#include "tolib/extras/variant_types.h"

namespace dictdriver {
namespace {

TEST(Variants, AreSeenThroughReferences) {
  int16_t number = 7;
  VARIANT reference{};
  reference.vt = VT_BYREF | VT_I2;
  reference.byref = &number;
  VARIANT outer{};
  // Two links lead from outer to number, and both must be followed to find the integer.
  outer.vt = VT_VARIANT;
  outer.pvarVal = &reference;
  EXPECT_TRUE(IsIntegerVariant(outer) && IsArgumentOfKind(outer, ArgumentKind::kNumber));
  EXPECT_EQ(VariantToText(outer), u"7");
  // A variant that points at itself must not be followed for ever; whether it then passes as text
  // depends on the last argument.
  outer.pvarVal = &outer;
  EXPECT_FALSE(IsArgumentOfKind(outer, ArgumentKind::kText));
  EXPECT_TRUE(IsArgumentOfKind(outer, ArgumentKind::kText, true));
  EXPECT_EQ(TakeGlobalText(CopyTextToGlobal(u"text")), u"text");
  EXPECT_THROW(VariantToInt32(Variant::Text(u"seven")), COleException);
}

TEST(Variants, UnsignedValuesBecomeWhatHoldsThem) {
  // 2147483647 is the largest signed 32-bit value; one more no longer fits VT_I4 and becomes a
  // decimal.
  for (const auto& [number, type] : {std::pair{2147483647.0, VT_I4}, {2147483648.0, VT_DECIMAL}}) {
    Variant value = ConvertedVariant(Variant::Number(number), VT_UI4);
    NormalizeVariant(value);
    EXPECT_EQ(value.vt, type);
    EXPECT_EQ(VariantToDouble(value), number);
  }
}

TEST(Variants, Dates) {
  // With a whole part of 0 the value is a time without a date, so the day is 0 and not
  // kOleEpochDay.
  EXPECT_EQ(VariantToDateTimePair(Variant::Date(0.5)), (DateTimePair{0, 43200}));
  EXPECT_EQ(VariantToDateTimePair(Variant::Date(-1.25)), (DateTimePair{kOleEpochDay - 1, 21600}));
  EXPECT_EQ(VariantToDateTimePair(Variant::Number(2)), (DateTimePair{kNoDate, kNoTime}));
  // Year 99 is taken as 1999 here: 36525 is 31 December 1999, and 21600 seconds add 0.25.
  EXPECT_EQ(DateTimeToVariant(DateToJulianDay(99, 12, 31), 21600).date, 36525.25);
  EXPECT_EQ(DateTimeToVariant(DateToJulianDay(96, 2, 29)).date, 35124);
  EXPECT_EQ(DateTimeToVariant(DateToJulianDay(1500, 2, 29), 21600).vt, VT_DATE);
  EXPECT_EQ(DateTimeToVariant(DateToJulianDay(1500, 2, 29), 21600).date,
            DateTimeToVariant(DateToJulianDay(1500, 3, 1), 21600).date);
  EXPECT_EQ(SecondsOfDayToVariant(kNoTime).vt, VT_EMPTY);
}

TEST(Variants, ArraysAreBuiltAndWalked) {
  const std::vector<CString> texts = {u"a", u"stop", u"c"};
  Variant array = MakeTextArray(texts);
  CString seen;
  const auto collect = [&](const VARIANT& element) {
    seen += VariantToText(element);
    return seen.ends_with(u"stop") ? E_ABORT : S_OK;
  };
  // This walk ends at the failing element with astop in seen; the next passes over the failure and
  // adds astopc.
  EXPECT_EQ(EnumerateSafeArray(array.parray, collect, true), E_ABORT);
  EXPECT_EQ(EnumerateSafeArray(array.parray, collect, false), S_OK);
  EXPECT_EQ(seen, u"astopastopc");
  EXPECT_EQ(EnumerateSafeArray(nullptr, collect, false), E_POINTER);
  EXPECT_THROW(MakeTextArray({}), COleException);

  const Variant nested = Variant::Array(VT_VARIANT, 2);
  EXPECT_EQ(GetArrayElementType(*nested.parray), VT_VARIANT);
  // Detach passes ownership to nested, so the text array is freed once. Its type is then found
  // through this element, as the first one is still empty.
  static_cast<VARIANT*>(nested.parray->data)[1] = array.Detach();
  EXPECT_EQ(GetArrayElementType(*nested.parray), VT_BSTR);

  Variant bytes = Variant::ByteArray(Bytes{0x0A, 0xFF});
  EXPECT_EQ(ByteArrayToHexText(bytes), S_OK);
  EXPECT_EQ(VariantToText(bytes), u"0aff");
  // The first call replaced the bytes with text, so no byte array is left to convert.
  EXPECT_EQ(ByteArrayToHexText(bytes), E_INVALIDARG);
}

TEST(Variants, ObjectsKeepTheirInterfaces) {
  struct Sink : Implements<IPropertyNotifySink> {
    void OnChanged(int32_t) override {}
  };
  const std::vector<RefPtr<Component>> objects = {MakeRef<Sink>()};
  const Variant array = MakeObjectArray(objects);
  const VARIANT element = SafeArrayEnumerator(*array.parray).Current();
  EXPECT_TRUE(IsSameObject(GetVariantObject(element), objects[0].get()));
  EXPECT_TRUE(SupportsInterface<IPropertyNotifySink>(element));
  // Being a sink does not make the object a source that sinks can be disconnected from.
  EXPECT_EQ(UnadvisePropertySink(objects[0], 1), E_NOINTERFACE);
}

}  // namespace
}  // namespace dictdriver
