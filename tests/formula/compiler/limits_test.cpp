// No text, however deep or long, may exhaust the stack or take more than linear time.
#include "formula/compiler/compilation.h"
#include "tests/formula/compiler/compiling.h"

namespace dictdriver::kit {
namespace {

constexpr size_t kDeepest = 1000;
constexpr size_t kLong = 50000;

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

// f0 mentions f1 twice, and so on down to the last.
TestFormula& AddChain(FormulaHost& host, size_t length, const std::string& tail = "") {
  TestFormula* formula = &host.AddFormula("f" + std::to_string(length), "1");
  while (length-- > 0) {
    const std::string next = "{f" + std::to_string(length + 1) + "}";
    formula = &host.AddFormula("f" + std::to_string(length), next + (" + " + next) + tail);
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

}  // namespace
}  // namespace dictdriver::kit
