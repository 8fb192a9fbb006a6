/*
 * Runs whole formulas to check what lives for one run and what outlasts it: loop counters and the
 * loop budget, Local and Global variables, custom function calls, nested evaluations and
 * conditions. Most expected numbers are composed so that a leftover variable or a shared counter
 * would change a digit or the sum. Several tests evaluate the same formula object twice, since
 * state kept from the first run would show up only in the second.
 */
#include "formula/core/formula_error.h"
#include "formula/core/runtime_error.h"
#include "formula/runtime/runtime_front.h"
#include "tests/kit/formula_cases.h"

namespace dictdriver::kit {
namespace {

// Global counters are read and written through the host's store, Local ones in the loop itself.
TEST(EvaluationTest, Loops) {
  for (const std::string scope : {"", "local "}) {
    const std::string declare = scope + "numberVar i; " + scope + "numberVar sum; ";
    for (const auto& [loop, result] : {
             // The counter is an ordinary variable that the body may change: with i := i + 4 the
             // body sees 1 and then 6, and runs twice. A loop that ends normally leaves i one step
             // past the end: steps of 0.25 from 1 to 2 make five rounds and leave 2.25, so 5 * 10
             // + 2.25 is 52.25.
             std::pair{"for i := 3 to 1 step -1 do sum := sum * 10 + i; sum", "321"},
             {"for i := 1 to 10 do (sum := sum + 1; i := i + 4); sum", "2"},
             {"for i := 1 to 10 do if i = 4 then exit for; i", "4"},
             {"for i := 1 to 2 step 0.25 do sum := sum + 1; sum * 10 + i", "52.25"},
             {"do i := i + 1 while i < 0; i", "1"},
         }) {
      // A new host for every case, so that Global i and sum start at 0.
      EXPECT_EQ(FormulaHost().Run(declare + loop), result) << scope << loop;
    }
  }
}

TEST(EvaluationTest, OneBudgetCountsEveryLoopTest) {
  FormulaHost host;
  host.AddCustomFunction("Spin", "function (numberVar n) local numberVar i; for i := 1 to n do 0; n");
  // The budget counts tests, not rounds, and the last, failing test counts too: i < 99999 takes
  // 100000 tests, which is just allowed. A for loop from 1 to 3 takes 4. Function calls draw on
  // the caller's budget: one Spin(60000) takes 60001 tests and fits, two do not, and the failure
  // is reported as that of the function.
  ExpectResults(host, {
                          {"local numberVar i; while i < 99999 do i := i + 1; i", "99999"},
                          {"local numberVar i; while i < 100000 do i := i + 1; i", "error 29352"},
                          {"option loop 4; local numberVar i; for i := 1 to 3 do 0; i", "4"},
                          {"option loop 3; local numberVar i; for i := 1 to 3 do 0; i", "error 29352"},
                          {"local numberVar n := 60000; Spin(n)", "60000"},
                          {"local numberVar n := 60000; Spin(n) + Spin(n)", "error 29358"},
                      });
}

TEST(EvaluationTest, OnlyLocalVariablesStartAfresh) {
  FormulaHost host;
  TestFormula& formula = host.AddFormula({}, "local numberVar a := a + 1; numberVar b := b + 10; a + b");
  // a is 1 in both runs, while b goes from 10 to 20.
  EXPECT_EQ(host.Evaluate(formula).Describe(), "11");
  EXPECT_EQ(host.Evaluate(formula).Describe(), "21");
  // Shared and Global variables of one name are separate, and the case of a name does not matter.
  ExpectResults(host, {{"shared numberVar b", "0"}, {"global numberVar B", "20"}});

  // Whatever kind of value a Local variable held in the run before, texts among them.
  TestFormula& kinds = host.AddFormula({},
                                       "local numberVar array a; local stringVar array t; local stringVar s;"
                                       "local numberVar range r; local numberVar n := 1;"
                                       "a := a + [Count(a) + 1]; t := t + ['y']; s := s + 'x'; r := 1 to 2;"
                                       "n := n + 1; Count(a) * 1000 + Count(t) * 100 + Length(s) * 10 + n");
  // One element, one text, one character and n = 2 give 1000 + 100 + 10 + 2. Anything left from
  // the first run would raise a digit in the second.
  EXPECT_EQ(host.Evaluate(kinds).Describe(), "1112");
  EXPECT_EQ(host.Evaluate(kinds).Describe(), "1112");
}

TEST(EvaluationTest, EachRunAndEachCallHasLocalVariablesOfItsOwn) {
  FormulaHost host;
  host.AddField("x", NumberValue(2));
  host.AddCustomFunction("Total",
                         "function (numberVar n) local numberVar i; local numberVar sum; "
                         "for i := 1 to n do sum := sum + i; sum");
  host.AddCustomFunction("Twice",
                         "function (numberVar n) local numberVar sum := Total(n); local stringVar s; "
                         "s := s + 'x'; sum * 2 + Length(s)");
  host.AddFormula("inner", "local numberVar sum; sum := sum + {x}; sum");
  TestFormula& outer =
      host.AddFormula({}, "local numberVar sum := sum + 100; Twice(3) + sum + {inner} + sum");
  // Four pieces of code use a Local variable named sum. Total(3) is 6, so Twice(3) is 6 * 2 + 1 =
  // 13, and 13 + 100 + 2 + 100 is 215.
  EXPECT_EQ(host.Evaluate(outer).Describe(), "215");
  EXPECT_EQ(host.Evaluate(outer).Describe(), "215");
  // Twice(3) + Twice(4) + 2 is 13 + 21 + 2; a text kept between the two calls would make the
  // second one longer.
  EXPECT_EQ(host.Run("local stringVar s := 'ab'; Twice(3) + Twice(4) + Length(s)"), "36");
}

TEST(EvaluationTest, TextResultIsCutToTheFormulasSize) {
  FormulaHost host;
  // Nine characters are left of a hundred, which agrees with 20 / 2 - 1: two bytes for each UTF-16
  // unit and one unit for a terminator.
  host.AddField("long", TextValue(std::string(100, 'x'))).size = 20;
  EXPECT_EQ(host.Run("{long}"), R"("xxxxxxxxx")");
}

TEST(EvaluationTest, CustomFunctionTakesDefaultsAndReportsItsFailure) {
  FormulaHost host;
  host.AddField("zero", NumberValue(0));
  const TestFormula& function = host.AddCustomFunction(
      "Mix",
      "function (numberVar a, optional numberVar b := 2, optional numberVar c := 3) 100 / a + b * 10 + c");
  // With a = 1 and both defaults Mix gives 100 + 20 + 3. The failing case has to stay last,
  // because the checks below read the error that it leaves on the thread.
  ExpectResults(host, {
                          {"1000 + Mix({zero} + 1)", "1123"},
                          {"Mix({zero} + 1, 5)", "153"},
                          {"Mix({zero} + 1, 5, 6)", "156"},
                          {"Mix({zero})", "error 29358"},
                      });
  EXPECT_EQ(GetThreadError()->text(), u"Mix");
  // The caller sees a general failure that names the function; the division by zero is found in
  // the error recorded for the function itself.
  const FLFormulaErrorInfo* cause = FindFormulaError(GetThreadError(), &function);
  ASSERT_NE(cause, nullptr);
  EXPECT_EQ(cause->code(), FLRuntimeError::kDivisionByZero);
}

TEST(EvaluationTest, HostMayEvaluateDuringARun) {
  FormulaHost host;
  host.AddField("x", NumberValue(2));
  host.AddFormula("inner", "option loop 2; local numberVar i; for i := 1 to 1 do 0; {x} * 10");
  // The inner formula runs while the outer one is inside its loop with a 1 already on the stack.
  // Its limit of 2 tests must not bind the outer loop, which needs 6, and its i must not disturb
  // the outer i: 5 * (1 + 20) is 105.
  EXPECT_EQ(
      host.Run("local numberVar i; local numberVar sum; for i := 1 to 5 do sum := sum + (1 + {inner}); sum"),
      "105");
}

TEST(EvaluationTest, Conditions) {
  FormulaHost host;
  host.AddField("x", NumberValue(2));
  host.AddField("null", DB_TYPE_NUMBER);
  // Keeps a failed evaluation apart from a condition that is false: a failure becomes nullopt.
  const auto holds = [&](const char* text) -> std::optional<bool> {
    TestFormula& formula = host.AddFormula({}, text);
    EXPECT_EQ(formula.Compile(), CSErrorCode::kOk);
    const CSResult<bool> truth = host.GetRuntimeFront()->EvaluateCondition(formula, true);
    return truth ? std::optional(*truth) : std::nullopt;
  };
  EXPECT_EQ(holds(""), true);
  EXPECT_EQ(holds("{x} = 2"), true);
  EXPECT_EQ(holds("{x} = 3"), false);
  // A null makes the condition false, even with <>, whereas the division by zero below is a
  // failure.
  EXPECT_EQ(holds("{null} <> 3"), false);
  EXPECT_EQ(holds("1 / ({x} - 2) = 3"), std::nullopt);
}

}  // namespace
}  // namespace dictdriver::kit
