/*
 * Adds custom functions to a host and compiles or runs formulas that call them. The cases cover
 * how arguments are converted and defaults filled in, how a Basic function returns its value, and
 * which texts are refused. The last test looks at the expert_call that a compile leaves on a
 * formula consisting of one such call.
 */
#include "formula/core/expert/expert_value.h"
#include "tests/formula/compiler/compiling.h"

namespace dictdriver::kit {
namespace {

TEST(CustomFunction, TakesConvertedAndOptionalArguments) {
  FieldHost host;
  const TestFormula& total = host.AddCustomFunction(
      "Total",
      "function (currencyVar array a, optional numberVar factor := 1 + 1, optional currencyVar extra := 3)"
      "currencyVar sum := extra; sum + a[1] * factor");
  // Total({n}) turns 2 into a currency array and takes both defaults: 3 + 2 * 2 is $7. The second
  // case is 3 + 2 * 10 plus 0 + 1 * 1, or $24; it also shows that case does not matter in the
  // name.
  ExpectResults(host, {
                          {"Total({n})", "$7"},
                          {"total([{n}], 10) + Total(1, 1, 0)", "$24"},
                          {"Total", "error 29217"},
                          {"Total(1, 2, 3, 4)", "error 29216"},
                          {"Total({s})", "error 29195"},
                      });
  ASSERT_TRUE(total.declaration);
  EXPECT_EQ(total.declaration->RequiredParameterCount(), 1U);
  EXPECT_EQ(total.declaration->parameters[1].name, u"factor");
  // The function has a declaration once its callers are compiled, yet its own type stays unset.
  EXPECT_EQ(total.type, DB_TYPE_NONE);
}

TEST(CustomFunction, InBasicYieldsTheVariableOfItsName) {
  FieldHost host;
  // Exit Function must leave both loops. For [5, 2, 2] it stops with Find = 2; if it left only the
  // inner loop, Find = 0 would run in the end. The second call finds no 9 and yields 0, so the sum
  // is 20.
  host.AddCustomFunction(
      "Find",
      "Rem first\nFunction Find(a() As Number, Optional wanted As Number = 2)\nDim i, j\n"
      "For i = 1 To UBound(a)\nFor j = 1 To 1\nFind = i\nIf a(i) = wanted Then Exit Function\n"
      "Next\nNext\nFind = 0\nEnd Function\n\n",
      FLSyntax::kBasic);
  // Its name is never assigned, so the declared type supplies the value 0.
  host.AddCustomFunction("Idle", "Function Idle As Number\nEnd Function", FLSyntax::kBasic);
  ExpectResults(host, {{"10 * Find([5, {n}, 2]) + Find([{n}], 9)", "20"}, {"{n} + Idle", "2"}});
}

TEST(CustomFunction, Errors) {
  FieldHost host;
  const auto diagnose = [&](const char* text, FLSyntax syntax = FLSyntax::kNative) {
    // Every text is added under the name F, which is why a Basic function called Other is refused.
    return Diagnose(host.AddCustomFunction("F", text, syntax));
  };
  EXPECT_EQ(diagnose("function () F"), "29133 <F>");
  host.AddCustomFunction("Broken", "function () 1 +");
  host.AddCustomFunction("Ping", "function () Pong");
  host.AddCustomFunction("Pong", "function () Ping");
  // The caller of a function that does not compile is blamed at the call. Ping and Pong call each
  // other, which is refused too.
  ExpectDiagnoses(host, {{"Broken", "29270 <Broken>"}, {"Ping", "29226 <Ping>"}});

  EXPECT_EQ(diagnose("1"), "29128 <1> function");
  EXPECT_EQ(diagnose("function () global numberVar x"), "29155 <global>");
  EXPECT_EQ(diagnose("function (optional numberVar a := 1, numberVar b) a"), "29128 <numberVar> optional");
  EXPECT_EQ(diagnose("function (numberVar a, numberVar a) a"), "29136 <a>");
  EXPECT_EQ(diagnose("function () Rnd(1)"), "29266 <Rnd>");
  EXPECT_EQ(diagnose("function () {n}"), "29267 <{n}>");
  // A default may be an expression, as 1 + 1 above, but may not refer to another parameter.
  EXPECT_EQ(diagnose("function (numberVar a, optional numberVar b := a) b"), "29268 <a>");
  EXPECT_EQ(diagnose("Function Other\nEnd Function", FLSyntax::kBasic), "29154 <Other> F");
  // Without a type or an assignment to F there is nothing to return; Idle above passes because it
  // has a type.
  EXPECT_EQ(diagnose("Function F\nEnd Function", FLSyntax::kBasic), "29269 <Function> F");
}

TEST(CustomFunction, ALoneCallIsDescribedToTheFormulaExpert) {
  FieldHost host;
  TestFormula& function = host.AddCustomFunction(
      "F", "function (currencyVar a, numberVar array b, optional dateVar c := Date(2000, 1, 1)) a");
  const TestFormula& formula = Compiled(host, "F({n}, [2 + 3, 1])");
  ASSERT_TRUE(formula.expert_call);
  EXPECT_EQ(&formula.expert_call->function(), &function);
  const FormulaExpertCall::Arguments& arguments = formula.expert_call->arguments();
  // The casts below rely on these checks, so a failure has to stop the test. The omitted optional
  // argument is not listed.
  ASSERT_TRUE(arguments.size() == 2 && arguments[0]->IsFieldReference() && arguments[1]->IsConstant());
  const auto& array = static_cast<const FormulaExpertArrayValue&>(
      static_cast<FormulaExpertValueArgument&>(*arguments[1]).value());
  // The element is 2 + 3, already folded; the expert's number value holds 5 as 500.
  EXPECT_TRUE(array.elements().at(0)->IsEqual(FormulaExpertNumberValue(500)));

  // One assignment to formula still counts as a lone call, but a second statement ends that.
  EXPECT_TRUE(Compiled(host, "formula = F(1, 2)", FLSyntax::kBasic).expert_call);
  EXPECT_FALSE(Compiled(host, "formula = F(1, 2) : formula = 1", FLSyntax::kBasic).expert_call);
  // An argument that is neither a field nor a constant, an operation around the call, or a
  // built-in function leaves no expert_call.
  for (const char* text : {"F({n} + 1, 2)", "F(1, 2, Today)", "F(1, 2) + 1", "Abs(1)"}) {
    EXPECT_FALSE(Compiled(host, text).expert_call) << text;
  }
}

}  // namespace
}  // namespace dictdriver::kit
