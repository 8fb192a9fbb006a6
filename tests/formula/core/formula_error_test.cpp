/*
 * Follows a formula error from its creation to the message shown for it. MakeFormulaError stores
 * the error for the current thread and returns its code; GetThreadError hands out the chain, and
 * FindFormulaError searches it for the link that belongs to one formula. The message is the
 * template loaded for the code, filled with the text of the error. Tests that need texts load the
 * resource strings first and unload them at the end, because the manager is a shared instance.
 */
#include "formula/core/formula_error.h"

#include <gtest/gtest.h>

#include "formula/core/compile_error.h"
#include "formula/core/expert/expert_value.h"
#include "formula/core/formula_texts.h"
#include "formula/core/runtime_error.h"
#include "tests/kit/formula_host.h"
#include "tolib/message_format.h"
#include "tolib/resource_strings.h"

namespace dictdriver::kit {
namespace {

TEST(FormulaErrorTest, ChainsOntoItsCauseAndIsFoundByFormula) {
  FLHostEnvironment environment;
  TestFormula caller(environment);
  TestFormula function(environment);
  function.custom_function = true;

  // The inner error has to be made first, since its code is passed on as the cause of the outer
  // one.
  const CSErrorCode inner = MakeFormulaError(FLRuntimeError::kDivisionByZero, &function, 3, 8);
  MakeFormulaError(FLRuntimeError::kCustomFunctionFailed, &caller, 0, 0, inner, u"Half");

  const CSErrorInfoPtr chain = GetThreadError();
  EXPECT_EQ(chain->text(), u"Half");
  EXPECT_FALSE(FLFormulaErrorInfo::IsFormulaError(chain.get()));
  const FLFormulaErrorInfo* found = FindFormulaError(chain, &function);
  // The found pointer refers to a link inside the chain, so chain must stay alive while it is
  // used.
  ASSERT_EQ(found, chain->next().get());
  EXPECT_TRUE(FLFormulaErrorInfo::IsFormulaError(found));
  EXPECT_EQ(std::pair(found->start(), found->end()), std::pair(3U, 8U));
  EXPECT_EQ(found->next(), nullptr);

  // An error made without a cause starts a new chain, so the earlier error of the custom function
  // can no longer be found.
  MakeFormulaError(FLCompileError::kSyntaxError, &caller, 0, 1);
  EXPECT_EQ(FindFormulaError(GetThreadError(), &function), nullptr);
}

TEST(FormulaErrorTest, TextsComeFromTheLanguageModule) {
  ResourceStringManager::Instance().Initialize({}, u"dictdriver");
  EXPECT_EQ(GetTypeNameText(FLValueType::kDateTimeRangeArray), u"DateTime range array");
  EXPECT_EQ(GetTypeNameText(FLValueType::kUndetermined), u"");
  EXPECT_EQ(FormulaExpertDefaultArgument(MakeFormulaExpertValue(TextValue("x"))).Clone()->GetText(),
            u"Default: x");

  EXPECT_EQ(FormulaHost().Run(R"(InStrRev("a", "a", 0))"), "error 29355");
  // The error belongs to the thread and not to the host, so it is still readable after the
  // temporary FormulaHost is gone.
  EXPECT_EQ(GetThreadError()->text(), u"Argument 3 of InStrRev is not valid.");
  ResourceStringManager::Instance().UnloadAll();
}

TEST(FormulaErrorTest, AMessageShowsTheArgumentOfItsError) {
  ResourceStringManager::Instance().Initialize({}, u"dictdriver");
  FormulaHost host;
  host.GetUsageTracker()->SetInUseLibraries({{u"maps", {u"Distance"}}});
  const struct {
    const char* formula;
    FLSyntax syntax;
    const char* message;
  } cases[] = {
      {"1 + Distance(1)", FLSyntax::kNative,
       "This function belongs to the user function library 'maps', which is not installed."},
      {"if true 1", FLSyntax::kNative, "The keyword 'then' is missing."},
      {"shared 1", FLSyntax::kNative, "A type, such as 'numberVar', is expected here."},
      {"If True Then\nformula = 1", FLSyntax::kBasic, "'End If' is missing."},
  };
  for (const auto& test : cases) {
    TestFormula& formula = host.AddFormula({}, test.formula, test.syntax);
    const CSErrorCode code = formula.Compile();
    const FLFormulaErrorInfo* error = FindFormulaError(GetThreadError(), &formula);
    ASSERT_NE(error, nullptr) << test.formula;
    // The error code doubles as the message id. The error text is only the variable part, such as
    // the library name maps, which the template places into the full sentence.
    const std::optional<CString> message =
        FormatMessageTemplate(LoadFormulaText(static_cast<MessageId>(code)), {error->text()});
    EXPECT_EQ(ToUtf8(message.value_or(u"no message")), test.message) << test.formula;
  }
  ResourceStringManager::Instance().UnloadAll();
}

}  // namespace
}  // namespace dictdriver::kit
