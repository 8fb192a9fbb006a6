/*
 * Compiles one formula again and again, failing a later allocation each time, until a compile ends
 * without meeting the failing one. Each failed compile must report it, drop its field references
 * and leave the formula usable.
 */
#include "tests/formula/compiler/compiling.h"
#include "tests/kit/allocations.h"

namespace dictdriver::kit {
namespace {

TEST(CompilerAllocation, FailureOfAnyIsReportedAndLeavesNothingBehind) {
  for (size_t failing = 1;; ++failing) {
    FieldHost host;
    host.AddFormula("inner", "numberVar g := {n} + 1");
    host.AddCustomFunction("Twice", "Function Twice(v As String)\nTwice = v + v\nEnd Function",
                           FLSyntax::kBasic);
    TestFormula& formula = host.AddFormula({},
                                           "local numberVar i; for i := 1 to {inner} do select 2 case 1: 0 "
                                           "case i: 1; Twice({s}) & Split('a b')[i - 2]");

    CSErrorCode code = CSErrorCode::kOk;
    {
      const FailingAllocation allocation(failing);
      code = formula.Compile();
      // This is the loop's only way out.
      if (!allocation.HasFailed()) break;
    }
    EXPECT_EQ(code, CSErrorCode::kOutOfMemory) << failing;
    EXPECT_FALSE(formula.compiled || formula.code) << failing;
    EXPECT_EQ(host.n.references + host.s.references, 0) << failing;
    // The guard is gone, so the same formula now compiles. {inner} is 3, the loop leaves i at 4,
    // and Split('a b')[2] is "b".
    EXPECT_EQ(host.Evaluate(formula).Describe(), R"("pearpearb")") << failing;
  }
}

}  // namespace
}  // namespace dictdriver::kit
