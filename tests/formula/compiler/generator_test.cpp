#include "tests/formula/compiler/compiling.h"

namespace dictdriver::kit {
namespace {

TEST(Generator, LogicalOperatorsSkipWhatCannotMatter) {
  FieldHost host;
  const auto run = [&](const std::string& expression) {
    return host.Run("local numberVar runs; local booleanVar r := " + expression + "; (if r then 10) + runs");
  };
  const std::pair<std::string, std::string> rows[] = {
      // The results for false-false, false-true, true-false and true-true.
      {"and", "0 0 1 11 "},
      {"or", "1 11 10 10 "},
      {"imp", "10 10 1 11 "},
      {"xor", "1 11 11 1 "},
      {"eqv", "11 1 1 11 "}};
  for (const auto& [word, expected] : rows) {
    std::string results;
    for (const char* left : {"not {b} ", "{b} "}) {
      for (const char* right : {"not {b}", "{b}"})
        results += run(left + word + " (runs := 1; " + right + ")") + " ";
    }
    EXPECT_EQ(results, expected) << word;
  }
}

TEST(Generator, AnExitLeavesTheStackAsItsLoopFoundIt) {
  FormulaHost host;
  const auto run = [&](const std::string& loop) {
    return host.Run("local numberVar i; local numberVar j; 100 + (" + loop + "; i * 10 + j)");
  };
  EXPECT_EQ(run("for i := 1 to 5 do if i = 3 then exit for"), "130");
  EXPECT_EQ(run("for i := 1 to 5 do 1 + (exit for; 2)"), "110");
  EXPECT_EQ(run("for i := 1 to 5 do Mid('abc', i, (exit for; 1))"), "110");
  EXPECT_EQ(run("for i := 1 to 5 do for j := 2 to (exit for; 3) do 0"), "112");
  EXPECT_EQ(run("for i := 1 to 5 do while true do exit for"), "110");
  EXPECT_EQ(run("while true do for i := 4 to 5 do for j := 1 to 2 do j = 2 and (exit while)"), "142");
  EXPECT_EQ(run("do j := j + (exit while; 1) while true"), "100");
  EXPECT_EQ(run("while true do while (i := 1; exit while) do j := 1"), "110");
  EXPECT_EQ(run("for i := 1 to 5 do [" + Repeat("1, ", 600) + "(exit for; 2)]"), "110");
}

TEST(Generator, AnExitNeedsItsLoop) {
  ExpectDiagnoses({
      {"exit while", "29302 <exit>"},
      {"numberVar i; for i := 1 to 2 do exit while", "29302 <exit>"},
      {"while true do exit for", "29304 <exit>"},
      {"if false then exit for", "ok"},
  });
}

// The same right operand, once as a constant of the code block and once computed by the run.
TEST(Generator, AComparisonWithAConstantGivesWhatTheRunWouldGive) {
  const char* const comparisons[] = {
      "{s} = 'PEAR  '",
      "{s} < 'q'",
      "{s} > 'PEAR'",
      "{s} like 'P?ar'",
      "{s} like ['x', 'p*']",
      "{s} startswith 'PE'",
      "{s} startswith ['x', 'pe']",
      "{s} in 'a pear tree'",
      "{s} in ['apple', 'PEAR ']",
      "{s} in 'a' to 'Q'",
      "{s} in ['a' to 'c', 'P' to 'q']",
      "{s} < 'Q' to 'z'",
      "{s} > 'a' to 'O'",
      "{n} in [1, 2.00000000000001, 3]",
      "{n} in [1, 3]",
      "{n} in 3 to 1",
      "{n} in 2 _to 3",
      "{n} in upTo_ 2",
      "{n} < 3 to 4",
      "{n} > 1 to 2",
      "{n} in [1 to 1.5, 1.9 to 2]",
      "{c} in [$1, $5]",
      "{c} in $5 to $1",
      "{c} < $6 to $7",
      "{b} in [false]",
      "{d} in [Date(2020, 5, 5)]",
      "{d} in Date(2020, 12, 31) to Date(2020, 1, 1)",
      "{d} < Date(2021, 1, 1) to Date(2021, 2, 1)",
      "{m} in Date(2020, 5, 5) to Date(2020, 5, 5)",
      "{m} in [DateTime(2020, 5, 5, 15, 0, 0)]",
      "{t} in [Time(9, 0, 0), Time(8, 0, 0)]",
      "{t} in Time(7, 0, 0) _to Time(8, 0, 0)",
      "{t} > upTo Time(7, 0, 0)",
  };
  FieldHost host;
  for (const bool case_sensitive : {true, false}) {
    host.case_sensitive = case_sensitive;
    for (const std::string comparison : comparisons) {
      const size_t right = comparison.find(' ', comparison.find(' ') + 1) + 1;
      const std::string computed = comparison.substr(0, right) + "(if {b} then " + comparison.substr(right) +
                                   " else " + comparison.substr(right) + ")";
      TestFormula& constant = Compiled(host, comparison);
      EXPECT_EQ(constant.code->bytes()[sizeof(uint8_t) + sizeof(uint32_t)],
                static_cast<uint8_t>(FLOpcode::kCompareWithConstant))
          << comparison;
      EXPECT_EQ(host.Evaluate(constant).Describe(), host.Run(computed))
          << comparison << " " << case_sensitive;
    }
  }
}

TEST(Generator, ADeclarationHasNoCode) {
  FieldHost host;
  EXPECT_EQ(Compiled(host, "numberVar a; (stringVar b; a); {n}").code->size(),
            Compiled(host, "{n}").code->size());
}

}  // namespace
}  // namespace dictdriver::kit
