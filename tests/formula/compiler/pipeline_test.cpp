/*
 * Compiles formulas and checks what a compile leaves on them: the result type, the flags for what
 * they use, the list of objects, the code, or an error tied to a piece of the text. Many tests
 * change a formula's text and compile it again in the same host, since state from an earlier
 * compile must neither linger nor block the next one. The tests of cycles build graphs of formulas
 * that refer to each other and expect the error at a reference in the formula being compiled,
 * however far away the loop closes.
 */
#include <set>

#include "formula/compiler/checker/checker.h"
#include "formula/compiler/compile_failure.h"
#include "tests/formula/compiler/compiling.h"

namespace dictdriver::kit {
namespace {

// A text that holds nothing but a comment compiles too, with no type and size 0, whereas an empty
// string still has size 2.
TEST(Pipeline, ReportsTheResultType) {
  FieldHost host;
  const std::tuple<const char*, DbValueType, uint32_t> cases[] = {
      {"{n}", DB_TYPE_NUMBER, 8}, {"{c}", DB_TYPE_CURRENCY, 8}, {"{b}", DB_TYPE_BOOLEAN, 2},
      {"{d}", DB_TYPE_DATE, 4},   {"{t}", DB_TYPE_TIME, 4},     {"{m}", DB_TYPE_DATE_TIME, 8},
      {"''", DB_TYPE_STRING, 2},  {"// empty", DB_TYPE_NONE, 0}};
  for (const auto& [text, type, size] : cases) {
    const TestFormula& formula = Compiled(host, text);
    EXPECT_TRUE(formula.compiled && formula.type == type && formula.size == size) << text;
  }
}

TEST(Pipeline, ReportsWhatAFormulaUses) {
  FieldHost host;
  host.AddField("memo", DB_TYPE_LONG_STRING);
  host.AddField("fixed", NumberValue(1)).first_foldable = true;
  host.AddAlert("alarm", "", "true");
  // Three rows refer to this formula and expect its summary, alert and long text to show up in the
  // flags of the formula that mentions it.
  host.AddFormula("inner", "Sum({n}); IsAlertEnabled('alarm'); {memo}");
  const std::pair<const char*, bool TestFormula::*> cases[] = {
      {"Rnd", &TestFormula::reading_time},
      {"WhilePrintingRecords", &TestFormula::printing_time},
      {"{inner}", &TestFormula::summaries},
      {"{inner}", &TestFormula::uses_alerts},
      {"{inner}", &TestFormula::long_texts},
      {"{fixed}", &TestFormula::foldable_objects},
      {"NextIsNull({n})", &TestFormula::previous_next},
      {"{d} in MonthToDate", &TestFormula::current_date},
      {"{s} = 'a'", &TestFormula::text_comparison},
      {"Maximum([{s}])", &TestFormula::text_comparison},
      {"ToWords({n})", &TestFormula::number_words},
      {"numberVar x := 1", &TestFormula::shared_state},
      {"shared numberVar x := 1", &TestFormula::shared_variable},
  };
  for (const auto& [text, flag] : cases) {
    TestFormula& formula = Compiled(host, text);
    EXPECT_TRUE(formula.*flag) << text;
    // Compiling this text must clear the flag again. It also marks the border of shared_state:
    // assigning to a local variable or merely declaring a global one does not set it, while the
    // assignment to a global x in the table does.
    formula.text = u"local numberVar y := 1; numberVar x";
    EXPECT_EQ(formula.Compile(), CSErrorCode::kOk);
    EXPECT_FALSE(formula.*flag) << text;
  }
}

TEST(Pipeline, ListsEachObjectOnceAndHoldsNone) {
  FieldHost host;
  const TestFormula& formula = Compiled(host, "numberVar x; numberVar X; if false then {c} + {n} else {c}");
  // {c} occurs twice but is listed once, and the order is that of first mention. x and X are one
  // variable, so they make one declaration.
  EXPECT_EQ(formula.objects, (std::vector<FLHostObject*>{&host.c, &host.n}));
  EXPECT_EQ(formula.GetDeclarationCount(), 1U);
  // Both texts fail after they have mentioned c and n, one at its end and one at an exit outside a
  // loop. The count below therefore covers failed compiles as well as the successful one.
  ExpectResults(host, {{"{c} + {n} +", "error 29133"}, {"{c} + {n}; exit for", "error 29304"}});
  EXPECT_EQ(host.c.references + host.n.references, 0);
}

// The compiled first formula holds x as a number, which bars the second from declaring it as a
// string. Compiling the first again must give up its own earlier claim before the new type is
// checked, or it would block itself.
TEST(Pipeline, AVariableKeepsItsTypeWhileItIsUsed) {
  FormulaHost host;
  TestFormula& first = Compiled(host, "numberVar x := 1");
  TestFormula& second = host.AddFormula({}, "stringVar x");
  EXPECT_EQ(Diagnose(second), "29232 <stringVar x>");
  first.text = u"stringVar x := 'a'";
  EXPECT_EQ(Diagnose(first), "ok");
  EXPECT_EQ(Diagnose(second), "ok");
}

TEST(Pipeline, DemandsAResultType) {
  FormulaHost host;
  FLCompilerFront& front = *host.GetCompilerFront();
  TestFormula& number = host.AddFormula({}, "1");
  EXPECT_EQ(front.CompileAs(number, DB_TYPE_NUMBER), CSErrorCode::kOk);
  EXPECT_EQ(front.CompileAs(number, DB_TYPE_CURRENCY), FLCompileError::kResultNotNumber);
  EXPECT_EQ(front.CompileAs(number, DB_TYPE_BOOLEAN), FLCompileError::kResultNotBoolean);
  EXPECT_EQ(front.CompileCondition(number), FLCompileError::kConditionNotBoolean);
  // The first demand was met, but the failed ones after it leave no code, and the type stays that
  // of the text.
  EXPECT_TRUE(!number.code && number.type == DB_TYPE_NUMBER);

  number.usage = FLFormulaUsage::kAttribute;
  EXPECT_EQ(front.CompileAs(number, DB_TYPE_STRING), FLCompileError::kResultNotString);
  // With this usage the formula takes on the demanded type even though the compile fails.
  EXPECT_EQ(number.type, DB_TYPE_STRING);
  EXPECT_EQ(front.CompileCondition(host.AddFormula({}, "")), CSErrorCode::kOk);
}

// The text names no evaluation time, so both flags come from the usage alone. The second compile
// must also take back the reading time that the first one set.
TEST(Pipeline, SomeUsagesFixTheEvaluationTime) {
  FormulaHost host;
  TestFormula& formula = host.AddFormula({}, "true");
  formula.usage = FLFormulaUsage::kRunningCondition;
  EXPECT_TRUE(Diagnose(formula) == "ok" && formula.reading_time && !formula.printing_time);
  formula.usage = FLFormulaUsage::kRestrictedCondition;
  EXPECT_TRUE(Diagnose(formula) == "ok" && !formula.reading_time && formula.printing_time);
}

TEST(Pipeline, CompilesReferencedFormulasAndFindsCycles) {
  FormulaHost host;
  TestFormula& a = host.AddFormula("a", "{b} + 1");
  host.AddFormula("b", "{c} * 2");
  TestFormula& c = host.AddFormula("c", "{a}");
  // The loop closes in c, yet the error points at {b}, the reference in a where the way into the
  // loop starts.
  EXPECT_EQ(Diagnose(a), "29226 <{b}>");
  c.text = u"5";
  // 5 * 2 + 1 is 11: the failed search must leave nothing on a, b or c that keeps them from
  // compiling once the loop is gone.
  EXPECT_EQ(host.Evaluate(a).Describe(), "11");

  // Now through formulas that are compiled already.
  c.text = u"{a}";
  EXPECT_EQ(Diagnose(c), "29226 <{a}>");
  EXPECT_EQ(Diagnose(host.AddFormula("self", "{self}")), "29226 <{self}>");
}

// The two ends of a web. The host owns the formulas, so these references hold only while it lives.
struct Web {
  TestFormula& first;
  TestFormula& last;
};

// name0 adds up the next `width` formulas, and so on; the last is `last_text`.
Web AddWeb(FormulaHost& host, const std::string& name, int count, int width, std::string_view last_text) {
  TestFormula& last = host.AddFormula(name + std::to_string(count - 1), last_text);
  TestFormula* first = &last;
  for (int index = count - 2; index >= 0; --index) {
    std::string text = "0";
    // Near the end fewer than `width` formulas remain: with 200 formulas and a width of 3, number
    // 198 mentions just number 199.
    for (int used = index + 1; used <= index + width && used < count; ++used)
      text += " + {" + name + std::to_string(used) + "}";
    first = &host.AddFormula(name + std::to_string(index), text);
  }
  return {*first, last};
}

// Lets a formula go stale when a compile looks it up, as a host may that has it compiled anew then.
struct StalingHost : FormulaHost {
  CSErrorCode FindObject(TextView name, FLHostObject*& object) override {
    const CSErrorCode code = FormulaHost::FindObject(name, object);
    // The entry is erased as it is used, so a formula goes stale at one lookup and not again at
    // later ones.
    if (FLHostFormula* formula = AsFormula(object); formula && stale.erase(formula) > 0)
      formula->SetCompiled(false);
    return code;
  }

  std::set<const FLHostFormula*> stale;
};

TEST(Pipeline, FindsCyclesOfEveryShape) {
  StalingHost host;
  EXPECT_EQ(Diagnose(AddWeb(host, "chain", 300, 1, "{chain0}").first), "29226 <{chain1}>");
  // With a width of 3 the number of paths multiplies from formula to formula, so a search that
  // walked every path afresh would not end in any useful time.
  EXPECT_EQ(Diagnose(AddWeb(host, "web", 200, 3, "{web0} + 1").first), "29226 <{web1}>");

  // Back through formulas that are compiled already.
  const Web back = AddWeb(host, "back", 200, 3, "1");
  ASSERT_EQ(Diagnose(back.first), "ok");
  back.last.text = u"{back0}";
  EXPECT_EQ(Diagnose(back.last), "29226 <{back0}>");
  back.last.text = u"2";
  EXPECT_EQ(Diagnose(back.first), "ok");

  // Through custom functions, which a formula calls.
  host.AddCustomFunction("Ping", "function () Pong()");
  host.AddCustomFunction("Pong", "function () Ping()");
  EXPECT_EQ(Diagnose(host.AddFormula("caller", "1 + Ping()")), "29226 <Ping()>");

  // Through a formula that failed, and is compiled again while the search is on.
  TestFormula& failed = host.AddFormula("failed", "1 +");
  // The type is set by hand because this text does not compile. It lets "over" and "top" compile
  // on top of a formula that has failed.
  failed.type = DB_TYPE_NUMBER;
  ASSERT_EQ(Diagnose(host.AddFormula("over", "{failed} + 1")), "ok");
  ASSERT_EQ(Diagnose(host.AddFormula("top", "{over}")), "ok");
  failed.text = u"{top}";
  // {top} passes because it is compiled already; the loop shows when {failed} is compiled with its
  // new text, so the second reference is the one named.
  EXPECT_EQ(Diagnose(host.AddFormula("both", "{top} + {failed}")), "29226 <{failed}>");

  // Through a formula that a search has passed, and that goes stale later in the same compile.
  TestFormula& outer = host.AddFormula("outer", "{inner}");
  TestFormula& inner = host.AddFormula("inner", "1");
  ASSERT_EQ(Diagnose(outer), "ok");
  inner.text = u"{outer}";
  // Outer is passed while inner still counts as compiled. The lookup on behalf of middle then
  // makes inner stale, and its new text leads back to outer.
  host.stale.insert(&inner);
  host.AddFormula("middle", "{inner}");
  EXPECT_EQ(Diagnose(host.AddFormula("start", "{outer} + {middle}")), "29226 <{middle}>");
}

TEST(Pipeline, AUserFunctionWithoutInformationIsAnError) {
  FormulaHost host;
  FLCompilation compilation(host, host.AddFormula({}, ""));
  // The call is put together by hand, with a function number that nothing in this test registers,
  // to reach the type check without a text.
  NodePtr call = NewNode(FLNodeKind::kFunctionName, {});
  call->payload = FLCallee{FLFunctionId::kUserFunction, 999};
  WrapNode(call, FLNodeKind::kCall);
  EXPECT_EQ(RecordFailure(nullptr, [&] { DetermineResultType(compilation, call); }),
            FLCompileError::kUnsupportedConstruct);
}

}  // namespace
}  // namespace dictdriver::kit
