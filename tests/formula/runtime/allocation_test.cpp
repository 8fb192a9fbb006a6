/*
 * Checks how evaluation uses memory: that a repeated evaluation allocates nothing, and that a
 * failed allocation comes back as an error code and leaves the runtime usable. Formulas are
 * compiled before counting or failing begins, so only evaluation is measured. The field text is
 * long enough to need memory of its own.
 */
#include <gtest/gtest.h>

#include "formula/runtime/runtime_front.h"
#include "tests/kit/allocations.h"
#include "tests/kit/formula_host.h"

namespace dictdriver::kit {
namespace {

TEST(AllocationTest, RowsNeedNoneOnceTheStackIsWarm) {
  constexpr int kWarmUpRows = 5;
  FormulaHost host;
  host.AddField("q", NumberValue(12));
  host.AddField("name", TextValue("a text too long to be held inline"));
  for (const char* text : {
           "if {q} > 10 then {q} * {q} * 0.9 else {q} * {q}",
           "local numberVar i; numberVar sum; for i := 1 to 3 do sum := sum + Round({q} / i, 2); sum",
           "{q} in 1 to {q} and {q} in [1, 2, 12] and Date(2020, 1, 1) + {q} > Date(2020, 1, 1)",
           R"({name}[2 to 20] + ", and more of the same")",
           "local numberVar array rates := [1.5, 2.5, 4]; rates[{q} mod 3 + 1] * 2",
           "select {q} case 0 to 4: 1 case 5 to 12: 2 case 13, 14: 3 default: 4",
           "{name} in ['a', 'b'] or {name} like ['a*', '*inline'] or {name} in 'a' to 'z'",
       }) {
    TestFormula& formula = host.AddFormula({}, text);
    ASSERT_EQ(formula.Compile(), CSErrorCode::kOk) << text;
    // The first rows may allocate while buffers grow. The measured row after them must reuse what
    // they left.
    for (int row = 0; row < kWarmUpRows; ++row) host.GetRuntimeFront()->Evaluate(formula, true);
    const size_t before = AllocationCount();
    // The code is kept and checked last, so that nothing but the evaluation runs between the two
    // readings of the counter.
    const CSErrorCode code = host.GetRuntimeFront()->Evaluate(formula, true);
    EXPECT_EQ(AllocationCount() - before, 0U) << text;
    EXPECT_EQ(code, CSErrorCode::kOk) << text;
  }
}

TEST(AllocationTest, FailureOfAnyIsReportedAndLeavesTheRuntimeFit) {
  // Each turn makes the next allocation fail, on a fresh host so that no warm buffer hides one.
  // The loop ends with the first run that finishes before reaching the chosen allocation, when all
  // earlier ones have been tried.
  for (size_t failing = 1;; ++failing) {
    FormulaHost host;
    host.AddField("name", TextValue("a text too long to be held inline"));
    TestFormula& formula = host.AddFormula(
        {},
        "stringVar range array a := [{name} to {name}]; redim preserve a[3]; a[2] := a[1]; Maximum(a + a)");
    ASSERT_EQ(formula.Compile(), CSErrorCode::kOk);

    const FailingAllocation failure(failing);
    const CSErrorCode code = host.GetRuntimeFront()->Evaluate(formula, true);
    if (!failure.HasFailed()) break;
    EXPECT_EQ(code, CSErrorCode::kOutOfMemory) << failing;
    // The same host must now give the right result, which shows that the failed run left nothing
    // broken behind.
    EXPECT_EQ(host.Evaluate(formula).Describe(), R"("a text too long to be held inline")") << failing;
  }
}

// A failure in a custom function, or in a condition, is reported as well.
TEST(AllocationTest, FailureInAConditionOrACustomFunctionIsReported) {
  for (const bool as_condition : {true, false}) {
    for (size_t failing = 1;; ++failing) {
      FormulaHost host;
      host.AddField("name", TextValue("a text too long to be held inline"));
      host.AddCustomFunction("Twice", "function (stringVar s) local stringVar t := s + s; t");
      TestFormula& formula = host.AddFormula({}, R"(Length(Twice({name})) = 66)");
      ASSERT_EQ(formula.Compile(), CSErrorCode::kOk);

      CSErrorCode code = CSErrorCode::kOk;
      {
        // The inner scope ends the forced failure before the checks and the second evaluation run.
        const FailingAllocation failure(failing);
        FLRuntimeFront& runtime = *host.GetRuntimeFront();
        code =
            as_condition ? runtime.EvaluateCondition(formula, true).code() : runtime.Evaluate(formula, true);
        // Leaves just the inner loop, so the other way of evaluating still gets its turn.
        if (!failure.HasFailed()) break;
      }
      EXPECT_TRUE(Failed(code)) << failing;
      EXPECT_EQ(host.Evaluate(formula).Describe(), "true") << failing;
    }
  }
}

}  // namespace
}  // namespace dictdriver::kit
