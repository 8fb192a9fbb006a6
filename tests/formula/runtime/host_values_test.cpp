/*
 * Checks how values travel from the host into a formula: fields of the current and neighbouring
 * records, record state, attributes, grid values and alerts. A field can be read through a reader
 * function that the host lends or by asking the environment, and both must give the same. The
 * tests set up a host, change its values between runs and evaluate again. Across them three
 * outcomes are kept apart: a value, a null that ends the run, and an error.
 */
#include <optional>

#include "formula/core/scaled_number.h"
#include "tests/kit/formula_cases.h"

namespace dictdriver::kit {
namespace {

// Answers every field with its own number; the reader that it may lend answers 1.
class AnsweringHost final : public FormulaHost {
 public:
  // Keeps a reference to the field, which must outlive the host.
  AnsweringHost(TestObject& field, double answer, bool lends_reader)
      : field_(field), answer_(answer), lends_reader_(lends_reader) {}

  // Any name resolves to the one field, so a formula may call it what it likes.
  CSErrorCode FindObject(TextView /*name*/, FLHostObject*& object) override {
    object = &field_;
    return CSErrorCode::kOk;
  }
  CSErrorCode GetCurrentData(FLHostObject& /*object*/, FLHostData& data,
                             RefPtr<FLHostValue>& /*holder*/) override {
    data = ScaleToNumber(answer_);
    return CSErrorCode::kOk;
  }
  // A null pointer means that no reader is lent and the value has to be asked for through
  // GetCurrentData.
  FLCurrentDataReader GetCurrentDataReader(FLHostObject& /*object*/) override {
    return lends_reader_ ? &AnswerOne : nullptr;
  }

 private:
  // A static function has no access to answer_, so its fixed 1 tells a read through the reader
  // from one through the environment.
  static CSErrorCode AnswerOne(FLHostEnvironment& /*host*/, FLHostObject& /*object*/, FLHostData& data) {
    data = ScaleToNumber(1);
    return CSErrorCode::kOk;
  }

  TestObject& field_;
  double answer_;
  bool lends_reader_;
};

TEST(HostValuesTest, NullEndsTheRunAndClearsTheLastResult) {
  FormulaHost host;
  TestObject& field = host.AddField("x", NumberValue(2));
  TestFormula& formula = host.AddFormula("f", "numberVar runs := runs + 1; 1 + {x}");
  EXPECT_EQ(host.Evaluate(formula).Describe(), "3");
  field.current->value.Clear();
  // The assignment comes before the read of {x}, so it still takes effect and runs reaches 2,
  // although the run ends in null. The formula's last result, 3, must not survive: IsNull({f}) is
  // true.
  EXPECT_EQ(host.Evaluate(formula).Describe(), "null");
  ExpectResults(
      host, {{"numberVar runs", "2"}, {"if IsNull({x}) then -1 else {x}", "-1"}, {"IsNull({f})", "true"}});
}

TEST(HostValuesTest, NeighbouringRecordsAndHostErrors) {
  FormulaHost host;
  TestObject& field = host.AddField("x", NumberValue(2));
  field.previous->value = NumberValue(1);
  ExpectResults(host, {
                          {"Previous({x})", "1"},
                          {"Next({x})", "null"},
                          {"NextIsNull({x}) and not PreviousIsNull({x})", "true"},
                      });
  // An error of the host is not a null, so even IsNull passes it on.
  field.current->error = CSErrorCode::kGeneralFailure;
  ExpectResults(host, {{"{x}", "error 14596"}, {"IsNull({x})", "error 14596"}});
}

// A field read through the reader that the host lends gives what a read through the environment gives.
TEST(HostValuesTest, ReadersOfCurrentValuesAgreeWithTheEnvironment) {
  for (const bool lends_readers : {true, false}) {
    FormulaHost host;
    host.lends_readers = lends_readers;
    host.AddField("number", NumberValue(2.5));
    host.AddField("currency", CurrencyValue(2.5));
    // Some fields hold a value of another type than the one declared. Number and currency are
    // converted to the declared type, but an integer in a number field is a type error, as is a
    // number in a date field.
    host.AddField("numberInCurrency", DB_TYPE_CURRENCY).current->value = NumberValue(2.5);
    host.AddField("small", DB_TYPE_INT8).current->value = FLValue::Integer(-1);
    // The largest signed 32-bit integer: adding 1 must give 2147483648 and not wrap.
    host.AddField("large", DB_TYPE_UINT32).current->value = FLValue::Integer(2147483647);
    host.AddField("integerInNumber", DB_TYPE_NUMBER).current->value = FLValue::Integer(3);
    host.AddField("currencyInNumber", DB_TYPE_NUMBER).current->value = CurrencyValue(1.5);
    host.AddField("truth", FLValue::Boolean(true));
    host.AddField("day", DateValue(2020, 1, 31));
    host.AddField("text", TextValue("ab"));
    host.AddField("mistyped", DB_TYPE_DATE).current->value = NumberValue(1);
    host.AddField("failing", NumberValue(1)).current->error = CSErrorCode::kGeneralFailure;
    host.AddField("empty", DB_TYPE_NUMBER);
    // This field has no current value object at all, while "empty" has one that holds null. Both
    // must read as null.
    host.AddField("unheld", DB_TYPE_NUMBER).current = nullptr;
    host.AddFormula("formula", "{number} * 2");
    SCOPED_TRACE(lends_readers ? "through readers" : "asked of the environment");
    // Multiplications are tried with the field on either side, in a loop and with a Local
    // variable, as a product with a field may be run by an opcode of its own. The second case is 2
    // * 2.5 + 2.5 * 2.5, and the currency operand makes the sum currency; the loop gives 2.5 * (1
    // + 2 + 3).
    ExpectResults(
        host, {
                  {"{number} * 2", "5"},
                  {"2 * {number} + {currency} * {number}", "$11.25"},
                  {"local numberVar s; local numberVar i; for i := 1 to 3 do s := s + i * {number}; s", "15"},
                  {"local numberVar x := 2; x * {currencyInNumber}", "3"},
                  {"local numberVar x := 2; x * {integerInNumber}", "error 29331"},
                  {"local numberVar x := 2; x * {failing}", "error 14596"},
                  {"local numberVar x := 2; x * {empty}", "null"},
                  {"local numberVar x := 2; x * {unheld}", "null"},
                  {"{currency} * 2", "$5"},
                  {"{numberInCurrency}", "$2.5"},
                  {"{small} / 2", "-0.5"},
                  {"{large} + 1", "2147483648"},
                  {"{integerInNumber}", "error 29331"},
                  {"not {truth}", "false"},
                  {"{day} + 1", "2020-02-01"},
                  {R"({text} + "!")", R"("ab!")"},
                  {"{mistyped}", "error 29331"},
                  {"{failing}", "error 14596"},
                  {"numberVar before := 1; {empty} + 1", "null"},
                  {"{unheld} + 1", "null"},
                  {"{formula} + 1", "6"},
              });
    // The value of the row at hand, not of the row at compile time.
    TestObject& field = host.AddField("changing", NumberValue(1));
    // One formula is evaluated three times while the field changes beneath it. The text in a
    // number field fails that run alone; the next one gives 5 + 1.
    TestFormula& formula = host.AddFormula({}, "{changing} + 1");
    EXPECT_EQ(host.Evaluate(formula).Describe(), "2");
    field.current->value = TextValue("no number");
    EXPECT_EQ(host.Evaluate(formula).Describe(), "error 29331");
    field.current->value = NumberValue(5);
    EXPECT_EQ(host.Evaluate(formula).Describe(), "6");
  }
}

// An environment made where another one was, as in an optional member or a pool, is not the one that lent the
// reader, and is asked itself.
TEST(HostValuesTest, AReaderServesOnlyTheEnvironmentThatLentIt) {
  TestObject field;
  field.name = u"x";
  std::optional<AnsweringHost> host(std::in_place, field, 1, /*lends_reader=*/true);
  const FLHostEnvironment* first = &*host;
  // The formula outlives the first host and keeps its compiled code, and with it possibly the
  // reader that this host lent.
  TestFormula formula(*host);
  formula.text = u"{x} + 0.5";
  EXPECT_EQ(host->Evaluate(formula).Describe(), "1.5");

  host.reset();
  host.emplace(field, 100, /*lends_reader=*/false);
  // The test means something only if the new host has the old address, so that comparing addresses
  // cannot tell the two apart.
  ASSERT_EQ(&*host, first);
  // A stale reader would give 1.5 again.
  EXPECT_EQ(host->Evaluate(formula).Describe(), "100.5");
}

// Numbers are held scaled, so an integer from the host has to be scaled before it takes part in
// arithmetic: -1 / 2 must come out as -0.5.
TEST(HostValuesTest, IntegersAreScaled) {
  FormulaHost host;
  host.AddField("small", DB_TYPE_INT8).current->value = FLValue::Integer(-1);
  host.AddField("mistyped", DB_TYPE_DATE).current->value = NumberValue(1);
  ExpectResults(host, {{"{small} / 2", "-0.5"}, {"{mistyped}", "error 29331"}});
}

TEST(HostValuesTest, ListsBecomeArraysAndRanges) {
  const FLValue closed = FLValue::Range(NumberValue(1), NumberValue(2));
  // With kNoLower the 99 has no meaning and must not be put in order with -5. The upper bound is
  // not flagged as included, so -9 is in the range and -5 is not.
  const FLValue up_to = FLValue::Range(NumberValue(99), NumberValue(-5), {FLRangeFlags::kNoLower});
  FormulaHost host;
  host.AddField("list", ArrayValue({TextValue("a"), TextValue("b")}));
  host.AddField("range", closed);
  host.AddField("ranges", ArrayValue({closed, up_to}));
  // A list without elements reads as null, not as an array of length 0, so Count gives null too.
  host.AddField("empty", FLValue::DefaultOf(FLValueType::kNumberArray));
  ExpectResults(host, {
                          {"{list}[2]", R"("b")"},
                          {"Maximum({range})", "2"},
                          {"-9 in {ranges} and not (-5 in {ranges})", "true"},
                          {"Minimum({ranges})", "0"},
                          {"Count({empty})", "null"},
                          {"IsNull({empty}) and not IsNull({list})", "true"},
                      });
}

TEST(HostValuesTest, RecordState) {
  FormulaHost host;
  // Until the host has a drill-down level, asking for it is an error rather than 0.
  EXPECT_EQ(host.Run("DrillDownGroupLevel"), "error 14593");
  host.on_last_record = true;
  // The largest unsigned 16-bit number must arrive as 65535; read as signed it would be -1.
  host.drill_down_level = 65535;
  ExpectResults(host, {
                          {"OnLastRecord and not OnFirstRecord and not InRepeatedGroupHeader", "true"},
                          {"DrillDownGroupLevel", "65535"},
                      });
}

TEST(HostValuesTest, DefaultAttributeIsNullWithoutAValue) {
  FormulaHost host;
  TestObject& attribute = host.AddField("size", NumberValue(10));
  TestFormula& formula = host.AddFormula({}, "DefaultAttribute + 2");
  formula.usage = FLFormulaUsage::kAttribute;
  formula.type = DB_TYPE_NUMBER;
  // The attribute belongs to the run and not to the formula, so the second run, which passes none,
  // gives null although the first gave 10 + 2.
  EXPECT_EQ(host.Evaluate(formula, {.default_attribute = attribute.current.get()}).Describe(), "12");
  EXPECT_EQ(host.Evaluate(formula).Describe(), "null");
}

TEST(HostValuesTest, CurrentFieldValueComesFromTheRunOrItsGrid) {
  FormulaHost host;
  FLHostGrid grid;
  TestObject& field = host.AddField("Region", TextValue("own"));
  TestFormula& formula = host.AddFormula({}, "CurrentFieldValue");
  formula.current_field = &field;
  const FLRunInputs inputs{.current_field_value = field.current.get(), .grid = &grid};
  EXPECT_EQ(host.Evaluate(formula, inputs).Describe(), R"("own")");
  // Knowing its field is not enough for the formula: without a value passed to the run the result
  // is null.
  EXPECT_EQ(host.Evaluate(formula).Describe(), "null");

  // The field now becomes the group name of a grid row. The inputs are unchanged and still offer
  // "own", but the value is looked up in the grid under the field's name.
  field.kind = TestObject::Kind::kGroupName;
  field.grid_row_group = true;
  field.subject = &host.AddField("grouped", DB_TYPE_STRING);
  host.grid_values[u"Region"] = TextValue("grid");
  EXPECT_EQ(host.Evaluate(formula, inputs).Describe(), R"("grid")");
}

TEST(HostValuesTest, GridValueIsNullWithoutAGridOrAType) {
  FormulaHost host;
  FLHostGrid grid;
  host.grid_values[u"Year"] = NumberValue(2020);
  TestFormula& formula = host.AddFormula({}, R"(1 + GridRowColumnValue("Year"))");
  // A grid set on the formula alone does not count; the run has to be given one, as the next
  // evaluation is.
  formula.grid = &grid;
  EXPECT_EQ(host.Evaluate(formula).Describe(), "null");
  EXPECT_EQ(host.Evaluate(formula, {.grid = &grid}).Describe(), "2021");
  // A grid that has no value under the name gives null, and the sum with it.
  host.grid_values.clear();
  EXPECT_EQ(host.Evaluate(formula, {.grid = &grid}).Describe(), "null");
}

TEST(HostValuesTest, AlertsRunInTheMiddleOfAnExpression) {
  FormulaHost host;
  host.AddField("x", NumberValue(5));
  host.AddAlert("plain", "Too big", "{x} > 1");
  // The last argument is a formula for the message, in which DefaultAttribute stands for the plain
  // text "Too big".
  host.AddAlert("worded", "Too big", "{x} > 1", R"(DefaultAttribute + "!")");
  host.AddAlert("quiet", "Too small", "{x} < 1");
  // Its condition holds, but an alert that is not enabled does not trigger.
  host.AddAlert("off", "Never", "true").enabled = false;
  host.AddAlert("broken", "Never", "1 / ({x} - 5) > 0");
  // Each alert condition is a formula run while the asking one is under way: 5 is already read
  // when "plain" is tested, and the sum must still be 6. An alert that does not trigger gives an
  // empty message. The division by zero in "broken" reaches the asking formula with its own code.
  ExpectResults(host, {
                          {R"({x} + IIf(IsAlertTriggered("plain"), 1, 0))", "6"},
                          {R"("<" + AlertMessage("plain") + AlertMessage("quiet") + ">")", R"("<Too big>")"},
                          {R"(AlertMessage("worded"))", R"("Too big!")"},
                          {R"(IsAlertEnabled("off") or IsAlertTriggered("off"))", "false"},
                          {R"(IsAlertTriggered("broken"))", "error 29314"},
                      });
}

}  // namespace
}  // namespace dictdriver::kit
