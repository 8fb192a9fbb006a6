/*
 * Compiles short formulas against in-memory hosts and checks what the compiler makes of their host
 * objects: fields, other formulas, groups, summaries and special fields. Most cases compare a
 * diagnosis, which is either "ok" or an error number followed by the piece of the formula text
 * that it blames in angle brackets. The summary tests share a fixture with two groups, and read
 * back the requests that compiling leaves in the host. The last test needs no host, and maps group
 * condition names to numbers and back.
 */
#include "formula/compiler/checker/group_conditions.h"
#include "formula/compiler/parser/parser_front.h"
#include "tests/formula/compiler/compiling.h"

namespace dictdriver::kit {
namespace {

// Adds the text as an unnamed formula and gives it the usage before the diagnosis, since the
// limits under test depend on that usage. The formula stays in the host, so a test can call this
// repeatedly on one host.
std::string DiagnoseAs(FormulaHost& host, FLFormulaUsage usage, std::string_view text) {
  TestFormula& formula = host.AddFormula({}, text);
  formula.usage = usage;
  return Diagnose(formula);
}

TEST(HostObjects, TypesAndNeighbours) {
  FieldHost host;
  host.AddField("blob", DB_TYPE_BLOB);
  host.AddField("wide", DB_TYPE_INT64);
  host.AddField("list", ArrayValue({NumberValue(1)}));
  // Marked so that a neighbour function refuses it: Next({fixed}) is an error, although the field
  // holds a plain number.
  host.AddField("fixed", NumberValue(1)).first_foldable = true;
  ExpectDiagnoses(host, {
                            {"{blob}", "29228 <{blob}>"},
                            {"{wide}", "29238 <{wide}>"},
                            {"IsNull({blob})", "ok"},
                            {"WhileReadingRecords; IsNull({blob})", "29236 <IsNull({blob})>"},
                            {"IsNull({n} + 1)", "29208 <{n} + 1>"},
                            {"Previous({list})", "29208 <{list}>"},
                            {"Next({fixed})", "29229 <{fixed}>"},
                            {"PageNumber", "29215 <PageNumber>"},
                            {"IsAlertEnabled({s})", "29189 <{s}>"},
                            {"IsAlertEnabled('none')", "29271 <'none'>"},
                            {"DefaultAttribute", "29257 <DefaultAttribute>"},
                            {"CurrentFieldValue(1)", "29258 <CurrentFieldValue>"},
                        });
  // Added only after the diagnoses, because the bare PageNumber above must still find no such
  // field and fail with 29215.
  host.AddSpecialField(FLSpecialFieldCode::kPageNumber, NumberValue(7));
  EXPECT_EQ(host.Run("EvaluateAfter({n}); PageNumber"), "7");
}

// The order of the statements does not excuse a use: in "{n}; BeforeReadingRecords" the time is
// stated last, yet the error falls on the earlier {n}. A formula that is used counts too: {late}
// states a later time outright, while {total} states none and is refused for its Sum.
TEST(HostObjects, EvaluationTimeLimitsWhatIsUsed) {
  FieldHost host;
  host.AddFormula("total", "Sum({n})");
  host.AddFormula("late", "WhilePrintingRecords; 1");
  host.AddAlert("alarm", "", "true");
  ExpectDiagnoses(host, {
                            {"WhileReadingRecords; WhilePrintingRecords", "29233 <WhilePrintingRecords>"},
                            {"{n}; BeforeReadingRecords", "29234 <{n}>"},
                            {"WhileReadingRecords; {n}", "ok"},
                            {"WhileReadingRecords; {total}", "29235 <{total}>"},
                            {"WhileReadingRecords; {late}", "29235 <{late}>"},
                            {"WhileReadingRecords; Sum({n})", "29236 <Sum({n})>"},
                            {"Previous({n}); WhileReadingRecords", "29236 <Previous({n})>"},
                            {"IsAlertEnabled('alarm'); WhileReadingRecords", "29236 <'alarm'>"},
                            {"BeforeReadingRecords; OnFirstRecord", "29236 <OnFirstRecord>"},
                            {"WhileReadingRecords; shared numberVar x", "29261 <shared numberVar x>"},
                        });
}

TEST(HostObjects, UsageLimitsWhatIsUsed) {
  using enum FLFormulaUsage;
  FieldHost host;
  EXPECT_EQ(DiagnoseAs(host, kRecordSelection, "Count({n}) > 1"), "29236 <Count({n})>");
  EXPECT_EQ(DiagnoseAs(host, kGroupSelection, "Next({b})"), "29236 <Next({b})>");
  EXPECT_EQ(DiagnoseAs(host, kRestrictedCondition, "numberVar x"), "29276 <numberVar x>");
  EXPECT_EQ(DiagnoseAs(host, kRestrictedCondition, "OnLastRecord"), "29236 <OnLastRecord>");
  EXPECT_EQ(DiagnoseAs(host, kAttribute, "DefaultAttribute"), "29242 <DefaultAttribute>");
  // Both switches stay off once cleared, so the cases that need usable objects come before them,
  // and the last case runs with both off.
  host.objects_are_evaluable = false;
  EXPECT_EQ(DiagnoseAs(host, kRestrictedCondition, "{n}"), "29274 <{n}>");
  host.objects_are_usable = false;
  EXPECT_EQ(DiagnoseAs(host, kRestrictedAttribute, "Sum({n})"), "29273 <Sum({n})>");
}

TEST(HostObjects, OfRicherKindsBringTheirOwnDemands) {
  FieldHost host;
  TestObject& object = host.AddField("o", NumberValue(1));
  // One formula is diagnosed again after each change to the object, so each step also relies on
  // what earlier steps left set.
  TestFormula& formula = host.AddFormula({}, "{o}");

  object.kind = TestObject::Kind::kConditionalSummary;
  EXPECT_EQ(Diagnose(formula), "29214 <{o}>");
  // A conditional summary is refused until it has a subject; with one, it also marks the formula
  // that uses it.
  object.subject = &host.n;
  EXPECT_EQ(Diagnose(formula), "ok");
  EXPECT_TRUE(formula.conditional_summaries && formula.reading_time);
  // Makes a circle: the formula uses the object, whose condition is that same formula.
  object.conditions = {&formula};
  EXPECT_EQ(Diagnose(formula), "29277 <{o}>");

  // The circular condition is still set, but as an expression the object is accepted.
  object.kind = TestObject::Kind::kExpression;
  object.print_time_value = true;
  object.usage = FLFormulaUsage::kRunningCondition;
  EXPECT_EQ(Diagnose(formula), "ok");
  EXPECT_TRUE(formula.print_time_values && formula.printing_time && formula.running_conditions);

  object.kind = TestObject::Kind::kGroupName;
  object.owner = &formula;
  EXPECT_EQ(Diagnose(formula), "29226 <{o}>");
}

struct Summaries : testing::Test, FieldHost {
  Summaries() {
    group_conditions[u"monthly"] = kMonthly;
    AddField("memo", DB_TYPE_LONG_STRING);
  }

  // Gives the last request in the host's list, so the text must ask for a summary; otherwise this
  // would be an older request, or none at all if the list is empty. The reference points into a
  // list that later compiles add to, which is why the test keeps a copy.
  const FLSummaryRequest& RequestOf(std::string_view text) {
    Compiled(*this, text);
    return summary_requests.back();
  }

  static constexpr uint32_t kMonthly = 4;
  // The groups are made in the order of these declarations, after the fields of the base class and
  // before the constructor's body, so the one on {s} comes first and encloses the one on {d}.
  TestGroup& outer = AddGroup(s);
  TestGroup& inner = AddGroup(d, kMonthly);
};

TEST_F(Summaries, AreRequestedFromTheHost) {
  FLSummaryRequest request = RequestOf("PopulationStdDev({n})");
  EXPECT_EQ(request.operation, FLSummaryOperation::kPopulationStdDev);
  EXPECT_EQ(request.group, GetDefaultGroup());

  request = RequestOf("Correlation({n}, {c}, {s})");
  EXPECT_TRUE(request.field == &n && request.second_field == &c && request.group == &outer);

  request = RequestOf("NthLargest(3, {t}, {d}, 'monthly')");
  EXPECT_TRUE(request.argument == 3 && request.field == &t && request.group == &inner &&
              !request.is_percentage);

  // The first group named is the one summarized and the last is the base, which here encloses it.
  // The reverse order is an error in the next test.
  request = RequestOf("PercentOfCount({b}, {d}, 'monthly', {s})");
  EXPECT_TRUE(request.is_percentage && request.group == &inner && request.base_group == &outer);

  request = RequestOf("PercentOfSum({n}, {s}, {s})");
  EXPECT_TRUE(request.group == &outer && request.base_group == &outer);

  // Cleared so that the check below sees only this compile: summaries of arrays and ranges, and a
  // group's name, ask the host for no summary.
  summary_requests.clear();
  Compiled(*this, "Sum([{n}]) + Count({d} to {d}) + Variance([{c}]); GroupName({d}, 'monthly')");
  EXPECT_TRUE(summary_requests.empty());
}

TEST_F(Summaries, Errors) {
  ExpectDiagnoses(
      *this, {
                 {"Sum({s})", "29206 <{s}>"},
                 {"Covariance({n}, {s})", "29206 <{s}>"},
                 {"Sum(1)", "29208 <1>"},
                 {"Count(1 to 2)", "29208 <1 to 2>"},
                 {"Sum([1], {s})", "29216 <{s}>"},
                 {"Mode({memo})", "29207 <{memo}>"},
                 {"Sum({n}, Sum({c}))", "29209 <Sum({c})>"},
                 {"Sum({n}, {s}, 'monthly')", "29210 <'monthly'>"},
                 {"Sum({n}, {d}, {s})", "29211 <{s}>"},
                 {"Sum({n}, {d}, 'often')", "29212 <'often'>"},
                 {"Sum({n}, {t})", "29213 <Sum({n}, {t})>"},
                 {"PercentOfSum({n}, {s}, {d}, 'monthly')", "29214 <PercentOfSum({n}, {s}, {d}, 'monthly')>"},
                 {"PthPercentile(101, {n})", "29259 <101>"},
                 {"NthSmallest(0, {n})", "29260 <0>"},
                 {"NthLargest({n}, {n})", "29185 <{n}>"},
             });
}

TEST_F(Summaries, TheFrontResolvesLoneReferences) {
  TestObject& blob = AddField("blob", DB_TYPE_BLOB);
  TestObject& today = AddSpecialField(FLSpecialFieldCode::kPrintDate, DateValue(2020, 1, 1));
  // Gives either the object that a lone reference names or an error code. Anything more than a
  // reference fails, as "{n} + 1" does once {n} has been read.
  const auto resolve = [&](std::string_view text) {
    return GetCompilerFront()->ResolveReference(AddFormula({}, text));
  };
  EXPECT_EQ(resolve("{blob}")->get(), &blob);
  EXPECT_EQ(resolve("CurrentDate")->get(), &today);
  EXPECT_EQ((*resolve("Sum({n}, {d}, 'monthly')"))->GetSummarizedObject(), &n);
  EXPECT_EQ(resolve("5").code(), FLCompileError::kFieldRequired);
  EXPECT_EQ(resolve("Abs(5)").code(), FLCompileError::kUnsupportedConstruct);
  EXPECT_EQ(resolve("Sum(true)").code(), FLCompileError::kSyntaxError);
  EXPECT_EQ(resolve("{n} + 1").code(), FLCompileError::kTextAfterFormula);

  NodePtr call = ParseLiteralExpression(*this, u"Median({c})");
  // Resolves the call in place: on success the node itself holds the summary, so its object is
  // read only after this assertion.
  ASSERT_EQ(GetCompilerFront()->ResolveSummary(AddFormula({}, ""), call), CSErrorCode::kOk);
  EXPECT_EQ(call->object().GetSummarizedObject(), &c);
}

// One name can have a different number for each type: "by hour" is 2 for a time, 10 for a date
// with a time, and nothing for a date alone. Letter case does not matter. In the other direction,
// a number without a name for its type gives an empty text.
TEST(GroupConditions, NamesDependOnTheType) {
  EXPECT_EQ(ParseGroupConditionName(u"BY HOUR", DB_TYPE_TIME), 2U);
  EXPECT_EQ(ParseGroupConditionName(u"by hour", DB_TYPE_DATE_TIME), 10U);
  EXPECT_EQ(ParseGroupConditionName(u"by hour", DB_TYPE_DATE), std::nullopt);
  EXPECT_EQ(ParseGroupConditionName(u"", DB_TYPE_STRING), 0U);
  EXPECT_EQ(GroupConditionName(DB_TYPE_BOOLEAN, 6), u"next is No");
  EXPECT_EQ(GroupConditionName(DB_TYPE_BOOLEAN, 0), u"");
  EXPECT_EQ(GroupConditionName(DB_TYPE_DATE, 8), u"");
}

}  // namespace
}  // namespace dictdriver::kit
