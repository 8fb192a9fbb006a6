#include "tests/kit/formula_cases.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::kit {
namespace {

// `count` texts of the longest length in the array `name`, of `scope`; the formula's result is 1.
std::string FillArray(const std::string& scope, const std::string& name, int count) {
  const std::string size = std::to_string(count);
  return scope + " stringVar array " + name + "; redim " + name + "[" + size + "]; local numberVar i; " +
         "for i := 1 to " + size + " do " + name + "[i] := ReplicateString(\"x\", 65534); 1";
}

// What the variables of one host hold together stays within ExpansionLimit: a formula that would hold more
// fails for lack of memory, and what goes is given back.
TEST(VariableMemoryTest, WhatVariablesHoldIsChargedToALimitOfTheHost) {
  FakeSettings settings;
  settings.Set(u"System", u"ExpansionLimit", u"1");
  FormulaHost host;
  const std::string out_of_memory = "error 14594";
  // A text of the longest length holds 128 KiB, and the limit is 1 MiB. In order: later formulas see the
  // variables of earlier ones.
  const std::string text = "global stringVar t := ReplicateString(\"x\", 65534); 1";
  const std::pair<std::string, std::string> cases[] = {
      {FillArray("global", "g0", 3), "1"},
      {FillArray("shared", "s0", 3), "1"},
      {FillArray("global", "g0", 3), "1"},
      // Past the limit at its second text, and keeping its first.
      {FillArray("global", "g1", 3), out_of_memory},
      {FillArray("local", "l", 1), out_of_memory},
      {text, out_of_memory},
      {"global stringVar array g1; redim g1[1]; 1", "1"},
      {FillArray("local", "l", 1), "1"},
      {FillArray("local", "l", 1), "1"},
      {text, "1"},
      {FillArray("local", "l", 1), out_of_memory},
      {"shared stringVar array s0; redim s0[1]; 1", "1"},
      {FillArray("local", "l", 3), "1"},
      {FillArray("global", "g1", 3), "1"},
      {"global stringVar array g1; UBound(g1)", "3"},
  };
  for (const auto& [formula, result] : cases) {
    EXPECT_EQ(host.Run(formula).substr(0, result.size()), result) << formula;
  }
}

}  // namespace
}  // namespace dictdriver::kit
