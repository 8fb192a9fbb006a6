/*
 * Checks what the compiler works out ahead of the run. Folding cannot be seen in a result, so some
 * tests compare the code of a formula with that of a simpler one, and others change the host
 * between compile and evaluation to see which values were fixed. The rest run formulas whose
 * folded form could easily go wrong. The last test leaves the compiler aside and calls the folding
 * of date constructors on parsed text.
 */
#include "formula/compiler/folder/date_constructors.h"
#include "formula/compiler/parser/parser_front.h"
#include "tests/formula/compiler/compiling.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::kit {
namespace {

// The instructions, and the constants that they name.
std::string CodeOf(FormulaHost& host, std::string_view text, FLSyntax syntax = FLSyntax::kNative) {
  const FLCodeBlock& code = *Compiled(host, text, syntax).code;
  // The bytes are copied raw, so the string serves for comparison and not for reading.
  std::string description(code.bytes().begin(), code.bytes().end());
  for (const FLValue& constant : code.constants()) description += "; " + Describe(constant);
  return description;
}

TEST(Folder, LeavesOnlyWhatCanVary) {
  FieldHost host;
  // Each pair must compile to the same code. A select without a matching case or a default becomes
  // the 0 of its type, a while that never runs becomes true, and a local variable that is read
  // right after its assignment vanishes.
  const std::pair<const char*, const char*> same_code[] = {
      {"2 * 3 + {n}", "6 + {n}"},
      {"Mid({s}, 1 + 1, Len('ab'))", "Mid({s}, 2, 2)"},
      {"{s} in Split('a b')", "{s} in ['a', 'b']"},
      {"if {b} then 1 + 1 else -(1 + 2)", "if {b} then 2 else -3"},
      {"true and {b} and true or false xor false eqv true", "{b}"},
      {"1 > 2 and {b}", "false"},
      {"false imp {b}", "true"},
      {"if 1 > 2 then {c} else if true then -{c}", "-{c}"},
      {"while false do {n}", "true"},
      {"select 'b' case 'a': {n} case 'b', 'c': -{n} default: 0", "-{n}"},
      {"select 9 case 1: {n} case 2 to 3: -{n}", "0"},
      {"local numberVar x := {n}; x", "{n}"},
  };
  for (const auto& [text, simpler] : same_code) EXPECT_EQ(CodeOf(host, text), CodeOf(host, simpler)) << text;
  EXPECT_EQ(CodeOf(host, "formula = {n}", FLSyntax::kBasic), CodeOf(host, "{n}"));
  // A constant on the right does not remove {b}, while 1 > 2 on the left does above.
  EXPECT_NE(CodeOf(host, "{b} and false"), CodeOf(host, "false"));
  // These differ only in a constant, so CodeOf has to include the constants.
  EXPECT_NE(CodeOf(host, "{s} in ['a', 'b']"), CodeOf(host, "{s} in ['a', 'c']"));
  EXPECT_NE(CodeOf(host, "Rnd").front(), CodeOf(host, "1").front());
}

TEST(Folder, StopsMakingLongLiteralsBeforeTheyExhaustMemory) {
  FieldHost host;
  TestFormula& formula =
      Compiled(host, "local stringVar v; " + Repeat("v := Space(65000); ", 1000) + "Len(v)");
  size_t size = formula.code->size();
  // The texts are counted besides the instructions, as the literals would take their space there.
  for (const FLValue& constant : formula.code->constants()) size += constant.text().size() * sizeof(char16_t);
  EXPECT_LT(size, 20'000'000U);
  EXPECT_EQ(host.Evaluate(formula).Describe(), "65000");
}

TEST(Folder, RangesOfEveryTypeSurviveAsLiterals) {
  FieldHost host;
  // The underscore excludes a bound: 2 lies in 1 _to 2 but not in 2 _to 3. In the last case Filter
  // folds to an empty array, which must keep its string type so that {s} can join it and make the
  // count 1.
  ExpectResults(
      host, {
                {"{n} in 1 _to 2 and not ({n} in 2 _to 3) and {c} in upFrom 5 and {s} in 'p' to 'q'", "true"},
                {"{d} in upTo_ Date(2020, 5, 6) and {t} in Time(8, 0, 0) to Time(9, 0, 0) and {m} = "
                 "Date(2020, 5, 5)",
                 "true"},
                {"{s}[2 to 3]", R"("ea")"},
                {"Count(Filter(['a'], 'b') + {s})", "1"},
            });
}

TEST(Folder, TheSelectorStaysAssignedForTheCasesThatAreLeft) {
  FieldHost host;
  // In the second case 1 and 3 cannot match 2, but {n} is known only at run time, so the selector
  // must still be stored for that comparison. In the third only case 5 applies, yet the $1 of the
  // other case still makes the result a currency.
  ExpectResults(host, {
                          {"select 5 case 1: 'a' case $5: 'b' default: 'c'", R"("b")"},
                          {"select 2 case 1: 'a' case 3: 'b' case {n}: 'c' default: 'd'", R"("c")"},
                          {"select 5 case 1: $1 case 5: 2 default: 3", "$2"},
                          {"select 5 case 1: 1 default: select {n} case 2: 7", "7"},
                      });
}

TEST(Folder, AForLoopThatCannotRunLeavesItsCounterAlone) {
  // With constant bounds the loop cannot run and i keeps its 9. The bound i - 9 is not constant,
  // so the loop is entered far enough to set i to 5, although its body never runs.
  ExpectResults({
      {"numberVar i := 9; for i := 5 to 1 do 0; i", "9"},
      {"numberVar i := 9; for i := 1 to 5 step -1 do 0; i", "9"},
      {"numberVar i := 9; for i := 5 to i - 9 do 0; i", "5"},
  });
}

TEST(Folder, ComparesTextsByTheEnvironmentsRule) {
  FieldHost host;
  // The first comparison is folded by the host's rule for constants and ignores case. The second
  // waits for {s} and is decided at run time, where case counts.
  ExpectResults(host, {{"'pear' = 'PEAR'", "true"}, {"{s} = 'PEAR'", "false"}});
  host.folding_case_sensitive = true;
  EXPECT_EQ(host.Run("'pear' = 'PEAR'"), "false");
}

TEST(Folder, AConstantThatFailsFailsTheCompile) {
  FieldHost host;
  // The first case fails although {b} is true and the run would never divide. In the last the
  // constant condition drops the else branch before it is evaluated.
  ExpectDiagnoses(host, {
                            {"if {b} then 1 else 1 / 0", "29314 <>"},
                            {"1 / 0 + ({n} + Sqr(-1))", "29314 <>"},
                            {"if true then 1 else 1 / 0", "ok"},
                        });
}

TEST(Folder, FixesTheCurrentDate) {
  FormulaHost host;
  host.SetPrintDateTime(DateToJulianDay(2020, 1, 2), 0);
  TestFormula& formula = Compiled(host, "CurrentDate");
  // The date was fixed by the compile, so this later change must not show.
  host.SetPrintDateTime(DateToJulianDay(2021, 1, 1), 0);
  EXPECT_EQ(host.Evaluate(formula).Describe(), "2020-01-02");
}

TEST(Folder, FoldsTheObjectsThatTheHostDeclaresConstant) {
  FieldHost host;
  host.objects_are_constant = true;
  host.n.second_foldable = true;
  host.c.first_foldable = true;
  // All three compiles must precede the changes below, since they show what each one took from the
  // fields.
  TestFormula& folded = Compiled(host, "EvaluateAfter({n}); {n} * 10 + {c}");
  TestFormula& failing = Compiled(host, "1 / ({n} - 2)");
  // With no value to fold, {n} has to stay a reference.
  host.n.current->value = {};
  TestFormula& null = Compiled(host, "{n} + 1");

  host.n.current->value = NumberValue(3);
  host.c.current->value = CurrencyValue(1);
  // {n} was folded as 2 and {c} is read now as 1: 2 * 10 + 1 is $21. Had both been folded it would
  // be $25, and had neither, $31.
  EXPECT_EQ(host.Evaluate(folded).Describe(), "$21");
  // Folding {n} as 2 would divide by zero, so the compile keeps the reference, and the run gives 1
  // / (3 - 2).
  EXPECT_EQ(host.Evaluate(failing).Describe(), "1");
  EXPECT_EQ(host.Evaluate(null).Describe(), "4");
}

TEST(DateConstructors, BecomeLiteralsWithoutARun) {
  FormulaHost host;
  // The locale decides how '3/4/2021' is read: month first, so 4 March.
  const ScopedLocale english("en_US");
  // "call" means that no literal was made, as for a day that does not exist, an hour without
  // minutes and seconds, or a text that is no date.
  const Case cases[] = {
      {"Date(2020, 2, 29)", "2020-02-29"},
      {"Date(0, 0, 0)", "no date"},
      {"Date(2021, 2, 29)", "call"},
      {"Date(2.5)", "1900-01-01"},
      {"Date('3/4/2021')", "2021-03-04"},
      {"Date(#3/4/2021 9:00#)", "2021-03-04"},
      {"Time(23, 59, 59)", "23:59:59"},
      {"Time(24, 0, 0)", "call"},
      {"Time(0.5)", "12:00:00"},
      {"DateTime(2020, 1, 2)", "2020-01-02 00:00:00"},
      {"DateTime(2020, 1, 2, 3, 4, 5)", "2020-01-02 03:04:05"},
      {"DateTime(2020, 1, 2, 3)", "call"},
      {"DateTime('never')", "call"},
      {"Abs(1)", "call"},
  };
  for (const Case& test : cases) {
    // The text is only parsed, so nothing else can have folded the call beforehand.
    NodePtr call = ParseFormulaText(host, host.AddFormula({}, test.formula));
    const bool folded =
        FoldDateConstructor(call) || FoldTimeConstructor(call) || FoldDateTimeConstructor(call);
    EXPECT_EQ(folded ? Describe(call->value()) : "call", test.result) << test.formula;
  }
}

}  // namespace
}  // namespace dictdriver::kit
