/*
 * Checks the expert objects that turn formula values into plain text and into source text for
 * either syntax. Values are made from an FLValue or from host data, then written, cloned and
 * compared. Arguments wrap such values or host objects, and a call owns its arguments and writes
 * them as a complete formula. Host objects are counted by reference, so the last test also follows
 * their counts.
 */
#include <gtest/gtest.h>

#include "formula/core/expert/expert_value.h"
#include "tests/kit/formula_host.h"

namespace dictdriver::kit {
namespace {

using Flags = FLRangeFlags;

FLValue TextRange(const char* lower, const char* upper, uint8_t flags) {
  return FLValue::Range(TextValue(lower), TextValue(upper), {flags});
}

// An underscore marks the side whose bound is excluded, as in _To and upFrom_. An inclusive range
// with equal bounds is written as one value, and kUpperIncluded has no effect next to kNoUpper.
// Numbers give empty texts but keep their type.
TEST(FormulaExpertTest, WritesValuesAndTheirClones) {
  const struct {
    FLValue value;
    const char *plain, *native, *basic;
  } cases[] = {
      {NumberValue(1), "", "", ""},
      {TextValue(R"(a"b)"), R"(a"b)", R"("a""b")", R"("a""b")"},
      {TextRange("a", "a", Flags::kBothIncluded), "a", R"("a")", R"("a")"},
      {TextRange("a", "z", Flags::kUpperIncluded), "a < value <= z", R"("a" _To "z")", R"("a" _To "z")"},
      {TextRange("a", "", Flags::kNoUpper | Flags::kUpperIncluded), "value > a", R"(upFrom_ "a")",
       R"(Is > "a")"},
      {TextRange("", "z", Flags::kNoLower | Flags::kUpperIncluded), "value <= z", R"(upTo "z")",
       R"(Is <= "z")"},
      {ArrayValue({TextValue("a"), TextValue("b")}), "a b ", R"(["a", "b"])", R"(Array ("a", "b"))"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.value));
    const auto value = MakeFormulaExpertValue(test.value)->Clone();
    EXPECT_EQ(value->GetValueType(), test.value.type());
    EXPECT_EQ(ToUtf8(value->GetText()), test.plain);
    EXPECT_EQ(ToUtf8(value->GetFormulaText(FLSyntax::kNative)), test.native);
    EXPECT_EQ(ToUtf8(value->GetFormulaText(FLSyntax::kBasic)), test.basic);
  }
}

// Values of two types never compare as greater, even 2 against 1, and booleans have no order at
// all. Host amounts arrive already scaled, so 150.0 equals CurrencyValue(150). The host conversion
// can return null, so its result needs a check.
TEST(FormulaExpertTest, ComparesOnlyWithinOneType) {
  EXPECT_FALSE(FormulaExpertStringValue(u"a").IsEqual(FormulaExpertStringValue(u"A")));
  EXPECT_TRUE(FormulaExpertStringValue(u"A").IsGreaterThan(FormulaExpertStringValue(u"a"), true));
  EXPECT_FALSE(FormulaExpertStringValue(u"A").IsGreaterThan(FormulaExpertStringValue(u"a"), false));
  EXPECT_TRUE(FormulaExpertDateTimeValue({2, 0}).IsGreaterThan(FormulaExpertDateTimeValue({1, 5}), true));
  EXPECT_FALSE(FormulaExpertBooleanValue(true).IsGreaterThan(FormulaExpertBooleanValue(false), true));
  EXPECT_FALSE(FormulaExpertNumberValue(2).IsGreaterThan(FormulaExpertCurrencyValue(1), true));
  EXPECT_TRUE(FormulaExpertValueFromHost(DB_TYPE_CURRENCY, 150.0)->IsEqual(FormulaExpertCurrencyValue(150)));
  EXPECT_EQ(FormulaExpertValueFromHost(DB_TYPE_INT32, int64_t{1}), nullptr);
}

// The built-in currency value writes an empty text, so a subclass has to supply one with a sign to
// cut: "$5" becomes "5". The empty text must pass through unharmed, and a string keeps its opening
// quote.
TEST(FormulaExpertTest, OnlyAnAmountLosesItsFirstCharacter) {
  struct HostAmount final : FormulaExpertValue {
    std::unique_ptr<FormulaExpertValue> Clone() const override { return std::make_unique<HostAmount>(); }
    FLValueType GetValueType() const override { return FLValueType::kCurrency; }
    CString GetText() const override { return u"five"; }
    CString GetFormulaText(FLSyntax) const override { return u"$5"; }
  };
  EXPECT_EQ(GetUnmarkedFormulaText(HostAmount()), u"5");
  EXPECT_EQ(GetUnmarkedFormulaText(FormulaExpertCurrencyValue(500)), u"");
  EXPECT_EQ(GetUnmarkedFormulaText(FormulaExpertStringValue(u"a")), u"\"a\"");
}

TEST(FormulaExpertTest, CallWritesItselfBackAndHoldsItsObjects) {
  TestObject function;
  TestObject field;
  function.name = u"Label";
  field.name = u"Orders.Id";
  {
    FormulaExpertCall::Arguments arguments;
    arguments.push_back(FormulaExpertFieldArgument(field).Clone());
    // A null argument is allowed and leaves its place empty between the commas.
    arguments.push_back(nullptr);
    arguments.push_back(FormulaExpertConstantArgument(MakeFormulaExpertValue(TextValue("x"))).Clone());
    const FormulaExpertCall call(function, std::move(arguments));
    EXPECT_EQ(ToUtf8(call.GetFormulaText(FLSyntax::kBasic)), "formula = Label ({Orders.Id}, , \"x\")\r\n");
    // The temporary arguments are gone by now, so the references counted are those held through
    // the call. The inner block destroys it before the counts are checked for zero.
    EXPECT_EQ(function.references + field.references, 2);
  }
  EXPECT_EQ(function.references + field.references, 0);
}

}  // namespace
}  // namespace dictdriver::kit
