// No text, however deep or long, may exhaust the stack or take more than linear time.
#include <gmock/gmock.h>

#include "formula/compiler/compilation.h"
#include "tests/formula/compiler/compiling.h"
#include "tests/kit/small_stack.h"

namespace dictdriver::kit {
namespace {

using testing::AnyOf;

constexpr size_t kDeepest = 1000;
constexpr size_t kLong = 50000;
// The most that a dictionary file holds of a formula's text.
constexpr size_t kLongestStoredText = 1535;
constexpr const char* kNestingError = "error 29133";

struct Nesting {
  const char* open;
  const char* core;
  const char* close;
  FLSyntax syntax = FLSyntax::kNative;
};

TEST(Limits, NestingEndsAtAThousandLevels) {
  const Nesting forms[] = {
      {"(", "k", ")"},
      {"Abs(", "k", ")"},
      {"a[", "1", "]"},
      {"- ", "k", ""},
      {"k := ", "1", ""},
      {"if k = 0 then ", "k := 1", ""},
      {"if k = 1 then 0 else ", "1", ""},
      {"select k case 0: ", "1", ""},
      {"while k = 1 do ", "1", ""},
      {"do ", "1", " while false"},
      {"for k := 1 to 1 do ", "1", ""},
      {"If True Then\n", "formula = 1\n", "End If\n", FLSyntax::kBasic},
      {"If True Then ", "formula = 1", "", FLSyntax::kBasic},
      {"Do While False\n", "formula = 1\n", "Loop\n", FLSyntax::kBasic},
      {"Select Case 1\nCase 1\n", "formula = 1\n", "End Select\n", FLSyntax::kBasic},
  };
  FormulaHost host;
  for (const Nesting& form : forms) {
    const auto compile = [&](size_t depth) {
      const std::string declarations =
          form.syntax == FLSyntax::kNative ? "numberVar k; numberVar array a; " : "";
      return host
          .AddFormula({}, declarations + Repeat(form.open, depth) + form.core + Repeat(form.close, depth),
                      form.syntax)
          .Compile();
    };
    EXPECT_EQ(compile(kDeepest), CSErrorCode::kOk) << form.open;
    EXPECT_EQ(compile(kDeepest + 1), FLCompileError::kSyntaxError) << form.open;
  }
}

// `open` and `close` as often as `length` characters allow, around `core`.
std::string Nested(const Nesting& form, size_t length, std::string_view prefix = {}) {
  const size_t level = std::string_view(form.open).size() + std::string_view(form.close).size();
  const size_t depth = (length - prefix.size() - std::string_view(form.core).size()) / level;
  return std::string(prefix) + Repeat(form.open, depth) + form.core + Repeat(form.close, depth);
}

// What the text gives when it is compiled and run on the calling thread.
std::string Result(const std::string& text, FLSyntax syntax) {
  FormulaHost host;
  return host.Run(text, syntax);
}

std::string ResultOnHostThread(const std::string& text, FLSyntax syntax) {
  std::string result;
  RunOnHostThread([&] { result = Result(text, syntax); });
  return result;
}

TEST(Limits, WhatADictionaryCanHoldGivesTheSameOnAHostThread) {
  // Each as deep as the text allows, the tightest spellings first.
  const Nesting forms[] = {
      {"(", "1", ")"},
      {"a[", "1", "]"},
      {"k:=", "1", ""},
      {"Abs(", "1", ")"},
      {"- ", "1", ""},
      {"if k=0 then ", "1", ""},
      {"if k=1 then 0 else ", "1", ""},
      {"select k case 0:", "1", ""},
      {"while k=1 do ", "1", ""},
      {"(", "1", ")", FLSyntax::kBasic},
      {"Abs(", "1", ")", FLSyntax::kBasic},
      {"If k=0 Then\n", "formula=1\n", "End If\n", FLSyntax::kBasic},
      {"If k=0 Then ", "formula=1", "", FLSyntax::kBasic},
      {"Select Case 1\nCase 1\n", "formula=1\n", "End Select\n", FLSyntax::kBasic},
  };
  for (const Nesting& form : forms) {
    const bool is_expression = std::string_view(form.open).ends_with('(');
    const char* const declarations = form.syntax == FLSyntax::kNative ? "numberVar k;numberVar array a:=[1];"
                                     : is_expression                  ? "Dim k As Number\nformula="
                                                                      : "Dim k As Number\n";
    const std::string text = Nested(form, kLongestStoredText, declarations);
    const std::string result = Result(text, form.syntax);
    EXPECT_NE(result, kNestingError) << form.open;
    EXPECT_EQ(ResultOnHostThread(text, form.syntax), result) << form.open;
  }
}

TEST(Limits, DeeperTextsFailWithTheNestingErrorOnAHostThread) {
  // Three kinds of nesting at once, each to its count's limit; one kind to it; and far beyond.
  const std::string texts[] = {
      "numberVar k; " + Repeat("k := if k = 0 then (", kDeepest) + "7" + Repeat(")", kDeepest),
      Repeat("(", kDeepest) + "1" + Repeat(")", kDeepest),
      Repeat("(", kLong) + "1" + Repeat(")", kLong),
  };
  for (const std::string& text : texts) {
    EXPECT_THAT(ResultOnHostThread(text, FLSyntax::kNative),
                AnyOf(Result(text, FLSyntax::kNative), kNestingError))
        << text.substr(0, 40);
  }
}

TEST(Limits, EveryKindOfNestingAtOnce) {
  FormulaHost host;
  EXPECT_EQ(
      host.Run("numberVar k; " + Repeat("k := if k = 0 then (", kDeepest) + "7" + Repeat(")", kDeepest)),
      "7");
}

TEST(Limits, FlatChainsMayBeOfAnyLength) {
  FieldHost host;
  EXPECT_EQ(host.Run("0" + Repeat("+1", kLong)), "50000");
  EXPECT_EQ(host.Run("0" + Repeat("+1+{n}", kLong)), "150000");
  EXPECT_EQ(host.Run("{s}" + Repeat("[1]", kLong)), R"("p")");
  EXPECT_EQ(host.Run("{b}" + Repeat(" and {b} and true", kLong)), "true");
  EXPECT_EQ(host.Run("local numberVar k" + Repeat(";k:=k+1", kLong)), "50000");
  EXPECT_EQ(host.Run("select {n}" + Repeat(" case 1: 'a'", kLong) + " case 2: 'b'"), R"("b")");
  EXPECT_EQ(host.Run("select 2" + Repeat(" case 1: 'a'", kLong) + " case 2: 'b'"), R"("b")");
  EXPECT_EQ(host.Run("If False Then\n" + Repeat("ElseIf {n} = 1 Then\n", kLong) + "Else\nformula = 3\nEnd If",
                     FLSyntax::kBasic),
            "3");
  EXPECT_EQ(host.Run(Repeat("//\n", kLong) + "1"), "1");
  EXPECT_EQ(host.Run("Abs(1" + Repeat(",1", kLong) + ")"), "error 29216");
  EXPECT_EQ(host.Run("0" + Repeat("+{n}", kLong) + "+"), "error 29133");
}

// f0 mentions f1 twice, or once, and so on down to the last, which is 1.
TestFormula& AddChain(FormulaHost& host, size_t length, const std::string& tail = "", bool twice = true) {
  TestFormula* formula = &host.AddFormula("f" + std::to_string(length), "1");
  while (length-- > 0) {
    const std::string next = "{f" + std::to_string(length + 1) + "}";
    formula = &host.AddFormula("f" + std::to_string(length), next + (twice ? " + " + next : "") + tail);
    formula->type = DB_TYPE_NUMBER;
  }
  return *formula;
}

TEST(Limits, ChainsOfFormulas) {
  FormulaHost host;
  EXPECT_EQ(AddChain(host, FLCompilation::kMaxChainLength).Compile(), CSErrorCode::kOk);
  EXPECT_EQ(AddChain(host, kLong).Compile(), FLCompileError::kCircularReference);
  EXPECT_EQ(AddChain(host, 100, " + true").Compile(), FLCompileError::kInvalidOperand);
}

// On a host thread the chain compiles or fails at its first reference, and leaves nothing behind that a
// compile with more room would stumble on; it then runs there, or fails with `run_error`.
void ExpectAChainOnAHostThread(FormulaHost& host, TestFormula& chain, const std::string& first_reference,
                               const std::string& run_error) {
  std::string diagnosis;
  RunOnHostThread([&] { diagnosis = Diagnose(chain); });
  EXPECT_THAT(diagnosis, AnyOf("ok", "29133 <" + first_reference + ">"));

  ASSERT_EQ(chain.Compile(), CSErrorCode::kOk);
  EXPECT_EQ(host.Evaluate(chain).Describe(), std::to_string(kDeepest));
  std::string on_host_thread;
  RunOnHostThread([&] { on_host_thread = host.Evaluate(chain).Describe(); });
  EXPECT_THAT(on_host_thread, AnyOf(std::to_string(kDeepest), run_error));
}

TEST(Limits, ChainsOfFormulasOnAHostThread) {
  FormulaHost host;
  // As long as a run may nest.
  ExpectAChainOnAHostThread(host, AddChain(host, kDeepest - 1, " + 1", /*twice=*/false), "{f1}",
                            "error 29322");
}

// g0 calls g1, and so on down to the last, which gives its argument. They run when the formula does.
TestFormula& AddFunctionChain(FormulaHost& host, size_t length) {
  host.AddCustomFunction("g" + std::to_string(length), "function (numberVar x) x");
  while (length-- > 0) {
    const std::string next = "g" + std::to_string(length + 1);
    host.AddCustomFunction("g" + std::to_string(length), "function (numberVar x) " + next + "(x) + 1");
  }
  host.AddField("n", NumberValue(2));
  return host.AddFormula({}, "g0({n})");
}

TEST(Limits, ChainsOfCustomFunctionsOnAHostThread) {
  FormulaHost host;
  // A custom function that fails for want of room fails as any other does.
  ExpectAChainOnAHostThread(host, AddFunctionChain(host, kDeepest - 2), "g0({n})", "error 29358");
}

// The code of the newest error, and whether it says that the thread's stack ran short.
std::string CauseOfFailure(TestFormula& formula) {
  if (!Failed(formula.Compile())) return "ok";
  const FLFormulaErrorInfo* error = FLFormulaErrorInfo::From(GetThreadError().get());
  if (!error) return "not recorded";
  return std::to_string(static_cast<uint32_t>(error->code())) +
         (error->for_lack_of_stack() ? " for lack of stack" : "");
}

// A syntax error, or a text deeper than the language allows, is the text's fault; a text or a chain of
// formulas that a thread with a small stack cannot hold is the thread's.
TEST(Limits, OnlyAStackThatRanShortIsNamedAsTheCause) {
  FormulaHost host;
  EXPECT_EQ(CauseOfFailure(host.AddFormula({}, "1 + ")), "29133");
  EXPECT_EQ(CauseOfFailure(host.AddFormula({}, Repeat("(", kDeepest + 1) + "1" + Repeat(")", kDeepest + 1))),
            "29133");

  TestFormula& deep = host.AddFormula(
      {}, "numberVar k; " + Repeat("k := if k = 0 then (", kDeepest) + "7" + Repeat(")", kDeepest));
  TestFormula& chain = AddChain(host, kDeepest - 1, " + 1", /*twice=*/false);
  std::string causes[2];
  RunOnThreadWithStack(kHostThreadStack / 4, [&] { causes[0] = CauseOfFailure(deep); });
  RunOnThreadWithStack(kHostThreadStack / 2, [&] { causes[1] = CauseOfFailure(chain); });
  EXPECT_THAT(causes, testing::Each("29133 for lack of stack"));
}

}  // namespace
}  // namespace dictdriver::kit
