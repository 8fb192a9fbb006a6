/*
 * Runs Basic texts through the compiler and compares either the result's description or the
 * diagnosis with the expected text. The value of such a text is what it last assigned to formula,
 * so most cases end in an assignment that shows which statements ran. Cases without a host of
 * their own are independent of each other.
 */
#include "tests/formula/compiler/compiling.h"

namespace dictdriver::kit {
namespace {

TEST(BasicSyntax, Statements) {
  // In the Select loop, i = 1 and 3 add "a", 2 adds "b", and 4 meets the empty Case Is > 3, giving
  // "aba". The Do loops count 0, 2, 4, 6 and then add 10 once, giving 16.
  ExpectResults(
      {
          {"\n' nothing\nRem at all\n", "null"},
          {"Let Formula = 5 : Call Abs(1) : Abs(2)", "5"},
          {"Dim a, b As Number, unused\na = \"x\" : b = 2\nformula = a & Len(a) + b", R"("x3.00")"},
          {"Dim a(2) As Number, b()\na(2) = 7 : b = a\nReDim Preserve a(3), b(4)\nformula = a(2) + UBound(b)",
           "11"},
          {"Dim r As Number Range\nr = 1 To 3\nformula = 2 In r", "true"},
          {"Dim k As Number\nIf k = 1 Then k = 2 : k = 3 Else k = 4 : k = k + 1\nformula = k", "5"},
          {"Dim k As Number\nIf k = 1 Then\nformula = 1\nElseIf k = 2 Then\nElseIf k = 0 Then\nformula = 3\n"
           "Dim z\nElse\nformula = 4\nEnd If",
           "3"},
          {"Dim i, s As String\nFor i = 1 To 4\nSelect Case i\n\nCase 1, 3\ns = s + \"a\"\nCase Is > 3\nCase "
           "Else\n"
           "s = s + \"b\"\nEnd Select\nNext i\nformula = s",
           R"("aba")"},
          {"Select Case 1\nCase Else\nformula = 2\nEnd Select", "2"},
          {"Select Case 1\nCase Else\nEnd Select\nDim __selectExprVar1 As String\nformula = __selectExprVar1",
           R"("")"},
          {"formula = 0\nDo Until formula > 5\nformula = formula + 2\nLoop\nDo\nformula = formula + 10\n"
           "Loop While False",
           "16"},
          {"Option Loop 2\nWhile True\nWend\nformula = 1", "error 29352"},
      },
      FLSyntax::kBasic);
}

TEST(BasicSyntax, ExitDoPassesThroughWend) {
  // Exit Do leaves the enclosing While as well, so formula = 2 is skipped and the 1 stays.
  ExpectResults({{"formula = 1\nDo While True\nWhile True\nExit Do\nWend\nformula = 2\nLoop", "1"}},
                FLSyntax::kBasic);
}

TEST(BasicSyntax, Errors) {
  // Empty brackets mark an error at the end of the text, where the word after them was expected.
  // Errors about the result as a whole, such as a formula never assigned, blame the entire text.
  ExpectDiagnoses(
      {
          {"1 + 2", "29143 <1>"},
          {"Call 1", "29144 <1>"},
          {"formula = ()", "29133 <)>"},
          {"Dim v(1) As String\nv(1)(2) = 3", "29145 <(>"},
          {"Dim Formula", "29146 <Formula>"},
          {"Dim a(10)\n", "29151 <\n>"},
          {"Dim a As Text", "29139 <Text> String"},
          {"Dim a() As Number\nReDim a 1", "29129 <1>"},
          {"Dim i, j\nFor i = 1 To 3\nNext j", "29148 <j>"},
          {"While True : Wend", "29147 <:>"},
          {"Do\nLoop", "29128 <> While"},
          {"If True Then\nformula = 1", "29159 <> End If"},
          {"Select Case 1\nEnd If", "29128 <If> Select"},
          {"Exit Function", "29128 <Function> Do"},
          {"formula = 1 : Exit Do", "29303 <Exit>"},
          {"Dim k As Number", "29262 <Dim k As Number>"},
          {"formula = 1 : formula = \"a\"", "29185 <\"a\">"},
          {"formula = Array(1)", "29224 <formula = Array(1)>"},
          {"formula = 1 To 2", "29219 <formula = 1 To 2>"},
      },
      FLSyntax::kBasic);
}

}  // namespace
}  // namespace dictdriver::kit
