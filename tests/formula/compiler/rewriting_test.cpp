/*
 * Renames a custom function, an alert or a grid value in the texts of formulas and compares the
 * whole text afterwards, so that spacing, comments and unrelated strings are checked too. A
 * renamer gets the host, the new name and what is to be renamed; formulas are then added, and Run
 * does the work, so the texts are read after it.
 */
#include <gtest/gtest.h>

#include "formula/compiler/rewriting/renamers.h"
#include "tests/kit/formula_host.h"

namespace dictdriver::kit {
namespace {

// Names match in any case, so fun and FUN become Twice as well, while the same word in a comment
// or a string stays.
TEST(RewritingTest, RenamesAFunctionInItsCallsAndItsOwnText) {
  FormulaHost host;
  TestFormula& function = host.AddCustomFunction(
      "Fun", "Function fun(n As Number)\nFUN = n 'Fun\nFun = (Fun) * 2\nEnd Function", FLSyntax::kBasic);
  TestFormula& caller = host.AddFormula("caller", R"(Fun( fun(1) ) + Length("Fun") // Fun)");
  TestFormula& broken = host.AddFormula("broken", "Fun(1) +");

  FLCustomFunctionRenamer renamer(host, u"Twice", function);
  // The function itself is added because its text assigns to its own name. The caller is added
  // twice and must come out as if added once; the broken text does not compile and stays as it
  // was.
  for (TestFormula* formula : {&function, &caller, &broken, &caller}) renamer.AddFormula(*formula);
  renamer.Run();

  EXPECT_EQ(ToUtf8(function.text),
            "Function Twice(n As Number)\nTwice = n 'Fun\nTwice = (Twice) * 2\nEnd Function");
  EXPECT_EQ(ToUtf8(caller.text), R"(Twice( Twice(1) ) + Length("Fun") // Fun)");
  EXPECT_EQ(ToUtf8(broken.text), "Fun(1) +");
}

// The function's name serves as a loop counter here, so it also follows Next, even across a
// continued line. "Next Fun" in the string, the comment and the Rem line must stay.
TEST(RewritingTest, RenamesTheCounterAfterNextInTheFunctionsOwnText) {
  FormulaHost host;
  TestFormula& function = host.AddCustomFunction("Fun", R"(Function Fun(n As Number) As Number
Dim i As Number
Dim s As String
For Fun = 1 To n
  For i = 1 To 2
    s = "Next Fun" _
      & s
  Next i ' Next Fun
Rem Next Fun
Next _
  FUN
End Function)",
                                                 FLSyntax::kBasic);
  ASSERT_EQ(function.Compile(), CSErrorCode::kOk);

  FLCustomFunctionRenamer renamer(host, u"Twice", function);
  renamer.AddFormula(function);
  renamer.Run();
  const std::string renamed = ToUtf8(function.text);
  EXPECT_EQ(renamed, R"(Function Twice(n As Number) As Number
Dim i As Number
Dim s As String
For Twice = 1 To n
  For i = 1 To 2
    s = "Next Fun" _
      & s
  Next i ' Next Fun
Rem Next Fun
Next _
  Twice
End Function)");
  // Compiling the result under its new name shows that the renamed text is still valid.
  EXPECT_EQ(host.AddCustomFunction("Twice", renamed, FLSyntax::kBasic).Compile(), CSErrorCode::kOk);
}

TEST(RewritingTest, RenamesOnlyTheArgumentsThatMeanTheAlert) {
  FormulaHost host;
  TestAlert& alert = host.AddAlert("Low", "", "true");
  host.AddAlert("High", "", "true");
  TestFormula& formula = host.AddFormula(
      {}, R"(if IsAlertEnabled('low') then AlertMessage("Low") + AlertMessage("High") else Trim("Low"))");

  // The new name contains quotes itself, so as an argument it is written with them doubled inside
  // the outer pair: """Min""". 'low' matches despite its case and single quotes, and Trim("Low")
  // stays because that string names no alert.
  FLAlertRenamer renamer(host, u"\"Min\"", alert);
  renamer.AddFormula(formula);
  renamer.Run();
  EXPECT_EQ(
      ToUtf8(formula.text),
      R"(if IsAlertEnabled("""Min""") then AlertMessage("""Min""") + AlertMessage("High") else Trim("Low"))");
}

TEST(RewritingTest, RenamesAGridValue) {
  FormulaHost host;
  FLHostGrid grid;
  host.grid_values[u"Year"] = TextValue("2020");
  TestFormula& formula = host.AddFormula({}, R"(GridRowColumnValue("Year") + "Year")");
  formula.grid = &grid;

  // The new name comes first, then the old one, which is found although its case differs from the
  // text. The bare "Year" is a plain string and stays.
  FLGridValueRenamer renamer(host, u"Period", u"YEAR");
  renamer.AddFormula(formula);
  renamer.Run();
  EXPECT_EQ(ToUtf8(formula.text), R"(GridRowColumnValue("Period") + "Year")");
}

}  // namespace
}  // namespace dictdriver::kit
