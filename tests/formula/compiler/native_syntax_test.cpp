/*
 * Runs or compiles short texts in the native syntax and compares them with tables: a text and its
 * described result, or a text and the diagnosis of its failure. The rows of a table without a host
 * of its own must not see each other's variables: one row expects a global x to be 0 although an
 * earlier row sets a global x to 1. The test of scopes passes its own host instead, because it
 * checks what survives from one run to the next.
 */
#include "tests/formula/compiler/compiling.h"

namespace dictdriver::kit {
namespace {

TEST(NativeSyntax, Precedence) {
  ExpectResults({
      {"1 + 2 * 3 ^ 2", "19"},
      {"2 ^ 3 ^ 2", "64"},
      {"-2 ^ 2", "-4"},
      {"10 - 3 - 2", "5"},
      {"1 + 29 mod 24 \\ 2 * 3", "2"},
      {"50 % 200 * 2", "50"},
      {"'a' & 'b' < 'a' & 'c' = 2 >= 1", "true"},
      {"not false and false", "false"},
      {"true or true and false", "true"},
      {"true xor true or true", "false"},
      {"false imp true eqv false", "true"},
      {"5 in 2 + 3 to_ 9 and not (9 in 5 _to_ 9) and 5 in is >= 5 and not (5 in is < 5)", "true"},
      {"['ab', 'cd'][2][1]", R"("c")"},
      {"(1; 2;; 3;) * 2", "6"},
  });
}

// In the counting loop i takes 10, 7, 4 and 1, so s is 22, and i is left at -2: 22 * 100 - 2 is
// 2198. The select on k := k + 1 gives 10 because its selector is evaluated once; evaluated anew
// at case 1, k would be 2 and the default would win. A select that has a case claims the name
// __selectExprVar1 as a non-string, while one with just a default leaves it free.
TEST(NativeSyntax, Statements) {
  ExpectResults({
      {"", "null"},
      {"; () ;", "null"},
      {"numberVar a; numberVar b; a := b := 3; a + b", "6"},
      {"numberVar x := 1; numberVar x; x", "1"},
      {"global numberVar x := 1; local numberVar x := 2; x", "1"},
      {"local numberVar x := 1; global numberVar x", "0"},
      {"numberVar range array r := [1 to 2, 5]; r[1] := 7 to 9; 8 in r", "true"},
      {"numberVar array a := [1, 2]; redim preserve a[3]; a[3] := 4; Sum(a)", "7"},
      {"numberVar array a := [1, 2]; redim a[3]; Sum(a)", "0"},
      {"booleanVar p := true; booleanVar q; if p then if q then 1 else 2", "2"},
      {"numberVar k := 7; select k case 1, 2: 'low' case 3 to 5: 'middle' case is > 5: 'high'", R"("high")"},
      {"numberVar k; select k := k + 1 case 2: 0 case 1: (select k + 1 case 2: k * 10) default: -1", "10"},
      {"select 1 default: 5", "5"},
      {"select 1", "true"},
      {"select 1 default: 2; stringVar __selectExprVar1 := 'free'", R"("free")"},
      {"select 1 case 1: 2; stringVar __selectExprVar1", "error 29136"},
      {"numberVar i; numberVar s; for i := 10 to 1 step -3 do s := s + i; s * 100 + i", "2198"},
      {"numberVar k := 1; while k < 100 do k := k * 3; do k := k + 1 while false; k", "244"},
      {"option loop 3; numberVar i; while true do i := i + 1", "error 29352"},
  });
}

// The first run gives 10 + 1. In the second, g goes on to 20 while the local l starts again at 0,
// hence 21. Another formula then finds the 20 under the name G, but a shared g is a separate
// variable and still 0.
TEST(NativeSyntax, ADeclarationWithoutScopeIsGlobal) {
  FormulaHost host;
  TestFormula& counter = Compiled(host, "numberVar g; local numberVar l; g := g + 10; l := l + 1; g + l");
  EXPECT_EQ(host.Evaluate(counter).Describe(), "11");
  EXPECT_EQ(host.Evaluate(counter).Describe(), "21");
  ExpectResults(host, {{"global numberVar G", "20"}, {"shared numberVar g", "0"}});
}

// A diagnosis is the error's code, the piece of text it points at and, in some rows, the word that
// was expected there.
TEST(NativeSyntax, Errors) {
  ExpectDiagnoses({
      {"2 ^ -1", "29133 <->"},
      {"1 = 1 = true", "29138 <=>"},
      {"(1 < 2 < 3)", "29131 <<>"},
      {"1 to 2 to 3", "29138 <to>"},
      {"not 1 = 2", "29187 <1>"},
      {"1 in is = 5", "29152 <=>"},
      {"[]", "29133 <]>"},
      {"Abs(1,)", "29133 <)>"},
      {"'a'[1, 2]", "29132 <,>"},
      {"if true 1", "29128 <1> then"},
      {"select 1 case 1 2", "29150 <2>"},
      {"booleanVar range b", "29135 <range>"},
      {"numberVar x; stringVar x", "29136 <x>"},
      {"numberVar step", "29137 <step>"},
      {"local x", "29139 <x> numberVar"},
      {"for i := 1 to 2 do 1", "29137 <i>"},
      {"numberVar i; for i = 1 to 2 do 1", "29149 <=>"},
      {"numberVar i; for i := 1 to 2 < 3 do 1", "29128 <<> do"},
      {"numberVar array a; redim a(1)", "29130 <(>"},
      {"exit do", "29128 <do> while"},
      {"option loop 2.5", "29156 <2.5>"},
      {"option loop 10 1", "29138 <1>"},
  });
}

}  // namespace
}  // namespace dictdriver::kit
