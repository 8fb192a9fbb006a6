/*
 * Checks what the compiler makes of calls to user functions: which arguments it refuses, what it
 * records about the functions used, and how large it takes a text result to be. The declarations,
 * flags and measuring functions come from the sample library.
 */
#include <gtest/gtest.h>

#include "formula/runtime/user_functions/manager.h"
#include "tests/kit/formula_cases.h"
#include "tests/modules/userfunctions/driver_folder.h"

namespace dictdriver::kit {
namespace {

TEST(UserFunctionCompile, ArgumentsMustHaveTheDeclaredTypesAlready) {
  const DriverFolder folder(kWithSampleLibrary);
  // Nothing is converted to fit: a number is no currency, and a single value is neither a range
  // nor an array. RunningJob is declared to need printing time, so it cannot run while records are
  // read.
  ExpectResults({
      {"EchoNumber", "error 29217"},
      {"EchoNumber(1, 2)", "error 29216"},
      {"EchoCurrency(1)", "error 29186"},
      {"EchoNumberArray(1)", "error 29194"},
      {"EchoStringRange('a')", "error 29189"},
      {"Describe('a', 1 to 2, 'a', [1])", "error 29186"},
      {"Describe(1, 2, 'a', [1])", "error 29192"},
      {"WhileReadingRecords; RunningJob", "error 29236"},
  });
}

TEST(UserFunctionCompile, ReportsTheFunctionsInTheOrderOfTheirIndexes) {
  const DriverFolder folder(kWithSampleLibrary);
  FormulaHost host;
  TestFormula& formula = host.AddFormula({}, "EchoNumber(RunningJob) + EchoNumber(1)");
  ASSERT_EQ(formula.Compile(), CSErrorCode::kOk);
  // EchoNumber is called twice but listed once, after RunningJob, although the text names it
  // first.
  EXPECT_EQ(formula.user_functions,
            (std::vector{*UFLookUpFunction(u"RunningJob"), *UFLookUpFunction(u"EchoNumber")}));
  EXPECT_TRUE(formula.shared_state && formula.printing_time);
}

TEST(UserFunctionCompile, AsksHowLongATextCanBe) {
  const DriverFolder folder(kWithSampleLibrary);
  FormulaHost host;
  host.AddField("n", NumberValue(1));
  // Measured asks for the text's size times the upper bound. The bound 50 asks for ten times as
  // much as 5 but gets 510, the size that EchoString gets without measuring. A field's value is
  // unknown while compiling, so {n} gets 510 too.
  const std::pair<const char*, uint32_t> cases[] = {{"Measured('abc', 1 to 5)", 80},
                                                    {"Measured('abc', 1 to 50)", 510},
                                                    {"Measured('abc', 1 to {n})", 510},
                                                    {"EchoString('a')", 510}};
  for (const auto& [text, size] : cases) {
    TestFormula& formula = host.AddFormula({}, text);
    EXPECT_EQ(formula.Compile(), CSErrorCode::kOk) << text;
    EXPECT_EQ(formula.size, size) << text;
  }
}

}  // namespace
}  // namespace dictdriver::kit
