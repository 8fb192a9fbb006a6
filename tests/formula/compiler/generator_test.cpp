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

TEST(Generator, ADeclarationHasNoCode) {
  FieldHost host;
  EXPECT_EQ(Compiled(host, "numberVar a; (stringVar b; a); {n}").code->size(),
            Compiled(host, "{n}").code->size());
}

}  // namespace
}  // namespace dictdriver::kit
