/*
 * Checks the value types, the FLValue container and the arithmetic on scaled numbers. Type
 * functions move between scalar, range and array shapes and decide what may be assigned. FLValue
 * tests copy and move values of different shapes into each other, also from a part of the target
 * itself. Numbers are kept multiplied by 100, so 150 stands for 1.5, and the rounding functions
 * take and return such scaled values while their decimals count places of the real number.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "formula/core/scaled_number.h"
#include "tests/kit/formula_values.h"

namespace dictdriver::kit {
namespace {

using enum FLValueType;

// Range and array are independent properties: the range type of kTimeArray is kTimeRangeArray, and
// the element of a range array is still a range. Booleans have no range type, and kNone marks each
// shape that doesn't exist.
TEST(ValueTypeTest, MapsBetweenShapes) {
  const struct {
    FLValueType type, scalar, range, array, element;
  } cases[] = {
      {kCurrency, kCurrency, kCurrencyRange, kCurrencyArray, kNone},
      {kBoolean, kBoolean, kNone, kBooleanArray, kNone},
      {kBooleanArray, kBoolean, kNone, kBooleanArray, kBoolean},
      {kDateRange, kDate, kDateRange, kDateRangeArray, kNone},
      {kTimeArray, kTime, kTimeRangeArray, kTimeArray, kTime},
      {kStringRangeArray, kString, kStringRangeArray, kStringRangeArray, kStringRange},
      {kUndetermined, kUndetermined, kNone, kUndeterminedArray, kNone},
      {kNone, kNone, kNone, kNone, kNone},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.type));
    EXPECT_EQ(GetScalarType(test.type), test.scalar);
    EXPECT_EQ(ToRangeType(test.type), test.range);
    EXPECT_EQ(ToArrayType(test.type), test.array);
    EXPECT_EQ(GetArrayElementType(test.type), test.element);
  }
}

// A number may become a currency, and a scalar may become a range or an array, but nothing goes
// back. A range and an array don't convert into each other.
TEST(ValueTypeTest, AssignmentOnlyWidens) {
  EXPECT_TRUE(IsAssignableType(kNumber, kCurrencyRangeArray));
  EXPECT_TRUE(IsAssignableType(kDateArray, kDateTimeArray));
  EXPECT_FALSE(IsAssignableType(kCurrency, kNumber));
  EXPECT_FALSE(IsAssignableType(kNumberRange, kNumberArray));
  EXPECT_FALSE(IsAssignableType(kNumberArray, kNumberRange));
}

TEST(ValueTypeTest, FollowsFromTheHostType) {
  EXPECT_EQ(HostTypeToValueType(DB_TYPE_UINT32), kNumber);
  EXPECT_EQ(HostTypeToValueType(DB_TYPE_LONG_STRING, /*as_range=*/true, /*as_array=*/true),
            kStringRangeArray);
  EXPECT_EQ(HostTypeToValueType(DB_TYPE_BLOB), kNone);
  EXPECT_EQ(HostTypeToValueType(DB_TYPE_INT64), kNone);
}

TEST(ValueTest, DefaultHasItsType) {
  // The loop walks raw codes, so it can also meet some that are no value type; for those DefaultOf
  // must return a kNone value instead of a made-up one.
  for (auto code = static_cast<uint32_t>(kNumber); code <= static_cast<uint32_t>(kStringRangeArray); ++code) {
    const FLValueType type{code};
    const bool has_values = IsSimpleType(type) || IsRangeType(type) || IsArrayType(type);
    EXPECT_EQ(FLValue::DefaultOf(type).type(), has_values ? type : kNone) << code;
  }
}

// The source lies inside the target, so Assign and Take must secure it before they release the old
// contents. The long text needs storage of its own, which would be gone if that order were
// reversed.
TEST(ValueTest, CanBecomeItsOwnPart) {
  const auto nested = [] {
    return ArrayValue({FLValue::Range(TextValue("a text too long to be held inline"), TextValue("z"))});
  };
  FLValue copied = nested();
  copied.Assign(copied.elements()[0]);
  copied.Assign(copied.upper());
  EXPECT_EQ(Describe(copied), R"("z")");

  FLValue taken = nested();
  taken.Take(taken.elements()[0]);
  taken.Take(taken.lower());
  EXPECT_EQ(Describe(taken), R"("a text too long to be held inline")");
}

TEST(ValueTest, AssignmentTurnsAnyShapeIntoAnyOther) {
  const auto shapes = [] {
    return std::vector<FLValue>{
        NumberValue(1),
        TextValue("a text too long to be held inline"),
        ArrayValue({CurrencyValue(1), CurrencyValue(2), CurrencyValue(3)}),
        ArrayValue({NumberValue(4)}),
        ArrayValue({TextValue("a text too long to be held inline"), TextValue("b")}),
        FLValue::Range(DateValue(2020, 1, 2), DateValue(2020, 3, 4), {FLRangeFlags::kBothIncluded}),
        ArrayValue(
            {FLValue::Range(NumberValue(1), NumberValue(2)), FLValue::Range(NumberValue(3), NumberValue(4))}),
        FLValue::Array(FLValueTag::kNumber, {}),
    };
  };
  for (const FLValue& source : shapes()) {
    // A second call of shapes() gives fresh targets for each source, so what an earlier assignment
    // left behind can't affect the pair.
    for (FLValue& target : shapes()) {
      target.Assign(source);
      EXPECT_EQ(Describe(target), Describe(source));
      EXPECT_EQ(target.type(), source.type()) << Describe(source);
    }
  }
  // One value through every shape, each after every other, keeps whatever storage it may.
  FLValue kept;
  const std::vector<FLValue> sources = shapes();
  for (const FLValue& first : sources) {
    // The 8 shapes give 64 pairs, including each shape after itself, and kept is not reset between
    // them. Storage reused from the first value must not show in the second.
    for (const FLValue& second : sources) {
      for (const FLValue* source : {&first, &second}) {
        kept.Assign(*source);
        EXPECT_EQ(Describe(kept), Describe(*source));
        EXPECT_EQ(FLValue(kept).type(), source->type());
      }
    }
  }
  kept.SetArray(FLValueTag::kNumber);
  EXPECT_TRUE(kept.elements().empty());
}

// Halves round away from zero: -1.5 becomes -2, scaled -200. With -1 decimals 123.45 becomes 120.
// The bias lets truncation treat 1.99999999999 as 2, while 1.999999 is still cut to 1. The sign
// bit needs its own check because -0.0 compares equal to 0.
TEST(ScaledNumberTest, RoundsAndCutsWithABias) {
  EXPECT_EQ(RoundScaled(-150, 0), -200);
  EXPECT_EQ(RoundScaled(123.456, 2), 123);
  EXPECT_EQ(RoundScaled(12345, -1), 12000);
  EXPECT_FALSE(std::signbit(RoundScaled(-20, 0)));
  EXPECT_EQ(TruncateScaled(199.999999999, 0), 200);
  EXPECT_EQ(TruncateScaled(199.9999, 0), 100);
}

// Each unit of a last decimal is a product of tens or tenths, whose last bits show in the results.
TEST(ScaledNumberTest, EveryPlaceKeepsTheBitsOfItsUnit) {
  struct Case {
    double scaled;
    int decimals;
    double rounded;
    double truncated;
  };
  // Hexadecimal literals state the doubles exactly, and EXPECT_EQ allows no tolerance. With 0
  // decimals, a scaled value of about -987.65 is -9.8765: it rounds to -10 and is cut to -9, which
  // are -1000 and -900 scaled.
  constexpr Case kCases[] = {
      {0x1.46c993044fd54p+83, -22, 0x1.3da329b633647p+83, 0x1.3da329b633647p+83},
      {0x1.46c993044fd54p+83, -20, 0x1.46e6daeda5f54p+83, 0x1.46a317b18cbdep+83},
      {0x1.46c993044fd54p+83, -13, 0x1.46c99304352a8p+83, 0x1.46c99304352a8p+83},
      {0x1.d6f34547e6b4p+26, -3, 0x1.d71d78p+26, 0x1.d6bbdp+26},
      {-0x1.edd3c0cb3420ep+9, 0, -0x1.f4p+9, -0x1.c2p+9},
      {-0x1.edd3c0cb3420ep+9, 4, -0x1.edd3333333335p+9, -0x1.edd3333333335p+9},
      {-0x1.edd3c0cb3420ep+9, 10, -0x1.edd3c0cb36caep+9, -0x1.edd3c0cb21515p+9},
      {-0x1.edd3c0cb3420ep+9, 12, -0x1.edd3c0cb34373p+9, -0x1.edd3c0cb34003p+9},
      {-0x1.edd3c0cb3420ep+9, 13, -0x1.edd3c0cb34213p+9, -0x1.edd3c0cb341bbp+9},
      {0x1.0147ae140ceddp+0, 10, 0x1.0147ae147ae17p+0, 0x1.0147ade987c3bp+0},
      {0x1.0147ae140ceddp+0, 12, 0x1.0147ae140cedfp+0, 0x1.0147ae139efa7p+0},
      {0x1.0147ae140ceddp+0, 13, 0x1.0147ae140cedfp+0, 0x1.0147ae1401ef3p+0},
  };
  for (const Case& test : kCases) {
    EXPECT_EQ(RoundScaled(test.scaled, test.decimals), test.rounded) << test.decimals;
    EXPECT_EQ(TruncateScaled(test.scaled, test.decimals), test.truncated) << test.decimals;
    // The separate function for whole numbers must agree with the general one to the last bit.
    EXPECT_EQ(RoundScaledToWhole(test.scaled), RoundScaled(test.scaled, 0)) << test.scaled;
  }
}

// 250 is 2.5 and so not whole. 214748364800 is 2147483648, one above the largest 32-bit integer,
// whereas its negative just fits. Infinity and NaN must be refused before any conversion to an
// integer.
TEST(ScaledNumberTest, IntegerMustBeWholeAndFit) {
  EXPECT_EQ(ScaledToInteger(-214748364800.0), INT32_MIN);
  for (const double scaled : {250.0, 214748364800.0, HUGE_VAL, std::nan("")}) {
    EXPECT_EQ(ScaledToInteger(scaled), std::nullopt) << scaled;
  }
}

}  // namespace
}  // namespace dictdriver::kit
