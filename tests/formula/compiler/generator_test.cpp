#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "formula/core/host_data.h"
#include "tests/formula/compiler/both_codes.h"
#include "tests/formula/compiler/compiling.h"

namespace dictdriver::kit {
namespace {

// Each text, after the declarations of x and y, begins with the instruction beside it.
void ExpectFirstInstructions(FormulaHost& host, std::span<const std::pair<const char*, FLOpcode>> texts) {
  for (const auto& [text, opcode] : texts) {
    const std::string formula = std::string("local numberVar x; local numberVar y; numberVar g; ") + text;
    EXPECT_EQ(Compiled(host, formula).code->bytes()[0], static_cast<uint8_t>(opcode)) << text;
  }
}

// Each gives the result beside it, from the usual code and from the plain code alike.
void ExpectBothCodes(std::initializer_list<Case> cases, FLSyntax syntax = FLSyntax::kNative) {
  for (const Case& test : cases) {
    const BothCodes both = RunBothCodes<FieldHost>(test.formula, syntax);
    EXPECT_EQ(both.usual.Describe(), test.result) << test.formula;
    EXPECT_TRUE(AreIdentical(both.usual, both.plain) && both.same_type)
        << test.formula << ": plain code gives " << both.plain.Describe();
  }
}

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
  EXPECT_EQ(run("for i := 1 to 5 do if i < (exit for; 3) then 0"), "110");
  EXPECT_EQ(run("for i := 1 to 5 do if (if i = 2 then exit for; i) > 7 then 0"), "120");
  EXPECT_EQ(run("while true do if (j := j + 1; j) < (if j = 3 then exit while; 9) then 0"), "103");
  EXPECT_EQ(run("for i := 1 to 5 do j := j + i * (if i = 3 then (exit for; 2) else 2)"), "136");
  EXPECT_EQ(run("for i := 1 to 5 do if i = 3 then exit for else (j := j + 1; true)"), "132");
  EXPECT_EQ(run("for i := 1 to 5 do if i < 3 then (j := j + 1; true) else exit for"), "132");
}

// A branch on a comparison of two numbers, and a Number operation whose right operand is a literal or a
// variable, each take one instruction; they must give what the instructions that they stand for give one
// after the other.
TEST(Generator, FusedInstructionsDoWhatTheirPartsDo) {
  FormulaHost host;
  const auto run = [&](const std::string& left, const std::string& body) {
    const std::string result =
        host.Run("option loop 50; local numberVar x := " + left +
                 "; local numberVar y := 2; local numberVar n; local booleanVar t; " + body);
    EXPECT_FALSE(result.starts_with("error 291")) << body << ": " << result;  // no compile error
    return result;
  };
  for (const char* left : {"2", "2.0000000000000004", "-1.5"}) {
    for (const char* comparison : {" = ", " <> ", " < ", " <= ", " > ", " >= "}) {
      for (const char* right : {"2", "1.9", "y"}) {
        const std::string test = std::string("x") + comparison + right;
        const std::string repeat = "(x := x + 0.25; n := n + 1)";
        const std::string again = "(x := x + 0.25; n := n + 1; t := " + test + ")";
        const std::string pairs[][2] = {
            {"if " + test + " then 1 else 0", "t := " + test + "; if t then 1 else 0"},
            {"if not (" + test + ") then 1 else 0", "t := " + test + "; if not t then 1 else 0"},
            {"if " + test + " or n > 0 then 1 else 0", "t := " + test + "; if t or n > 0 then 1 else 0"},
            {"while " + test + " do " + repeat + "; n", "t := " + test + "; while t do " + again + "; n"},
            {"do " + repeat + " while " + test + "; n", "do " + again + " while t; n"},
            {"if " + test + " then n := 1 else n := 2; n",
             "t := (if " + test + " then n := 1 else n := 2) > 0; n"},
            {"1 + (if " + test + " then n := 5; n)", "1 + (t := (if " + test + " then n := 5) > 0; n)"},
        };
        for (const auto& [fused, apart] : pairs)
          EXPECT_EQ(run(left, fused), run(left, apart)) << left << fused;
      }
    }
    // A Global variable is read through the host's store, so its operation pushes it and runs as a pair.
    for (const char* operation : {" + ", " - ", " * ", " / ", " mod ", " \\ "}) {
      for (const char* right : {"2.5", "0"}) {
        const std::string apart = run(left, std::string("numberVar g := ") + right + "; x" + operation + "g");
        EXPECT_EQ(run(left, std::string("x") + operation + right), apart) << left << operation << right;
        EXPECT_EQ(run(left, std::string("y := ") + right + "; x" + operation + "y"), apart)
            << left << operation << right;
      }
    }
  }
}

// A Number operation whose left operand is the value of a variable, and whose right one is a literal or
// another variable, takes both as operands of one instruction. Each must give what it gives when the left
// operand is pushed apart, as a statement sequence in brackets has it: for a variable that is Local or not,
// that has a value or none, and for an operation that fails.
TEST(Generator, AnOperationOnAVariableTakesItAsAnOperand) {
  FormulaHost host;
  const std::string variables =
      "local numberVar x := 2.5; local numberVar y; local numberVar u; numberVar g := -1.5; shared "
      "numberVar s := 7; ";
  for (const char* left : {"x", "u", "g", "s"}) {
    for (const char* operation : {" + ", " - ", " * ", " / ", " mod "}) {
      for (const char* right : {"2.5", "0", "-7.5", "y", "x", "g"}) {
        const std::string fused = variables + left + operation + right;
        const std::string apart = variables + "(" + left + "; " + left + ")" + operation + right;
        EXPECT_EQ(host.Run(fused), host.Run(apart)) << left << operation << right;
      }
    }
  }
  EXPECT_EQ(host.Run(variables + "x * 2.5 + x mod 2 - x / 0.5 + g * x - y"), "-1.5");

  const std::pair<const char*, FLOpcode> first_instructions[] = {
      {"x * 2.5", FLOpcode::kMultiplyVariableLiteral},
      {"x mod 3", FLOpcode::kModuloVariableLiteral},
      {"x - y", FLOpcode::kSubtractVariables},
      {"x / g", FLOpcode::kDivideVariables},
  };
  ExpectFirstInstructions(host, first_instructions);
}

// A multiplication whose right operand is a Number field takes the field as an operand, and one whose left
// operand is a variable takes that too. Each must give what it gives with the field read apart, after a
// statement in brackets: for a field that holds a number, a currency, a whole number, a text or nothing, that
// fails or that has no value at all, read through the host's reader or asked of the environment. Plain code
// reads such a field, and multiplies by it, with instructions of its own, which must give the same.
TEST(Generator, AMultiplicationByAFieldTakesItAsAnOperand) {
  for (const bool lends_readers : {true, false}) {
    SCOPED_TRACE(lends_readers ? "through readers" : "asked of the environment");
    FormulaHost host;
    host.lends_readers = lends_readers;
    host.AddField("number", NumberValue(2.5));
    host.AddField("negative", NumberValue(-0.5));
    host.AddField("currency", DB_TYPE_NUMBER).current->value = CurrencyValue(2.5);
    host.AddField("whole", DB_TYPE_NUMBER).current->value = FLValue::Integer(3);
    host.AddField("small", DB_TYPE_INT8).current->value = FLValue::Integer(-1);
    host.AddField("text", DB_TYPE_NUMBER).current->value = TextValue("ab");
    host.AddField("failing", NumberValue(1)).current->error = CSErrorCode::kGeneralFailure;
    host.AddField("empty", DB_TYPE_NUMBER);
    host.AddField("unheld", DB_TYPE_NUMBER).current = nullptr;
    const std::string variables =
        "local numberVar x := 2.5; local numberVar u; numberVar g := -1.5; shared numberVar s := 7; "
        "local numberVar i; local numberVar t; ";
    for (const char* left : {"x", "u", "g", "s", "(x - 3)", "-0", "1e308"}) {
      for (const char* name :
           {"number", "negative", "currency", "whole", "small", "text", "failing", "empty", "unheld"}) {
        const std::string field = std::string("{") + name + "}";
        const std::string apart = "(0; " + field + ")";
        EXPECT_EQ(host.Run(variables + left + " * " + field), host.Run(variables + left + " * " + apart))
            << left << " * " << field;
        const std::string loop = "for i := 1 to 3 do t := t + i * " + std::string(left) + " * ";
        EXPECT_EQ(host.Run(variables + loop + field + "; t"), host.Run(variables + loop + apart + "; t"))
            << loop << field;
        const std::string texts[] = {field, variables + left + " * " + field,
                                     variables + loop + field + "; t"};
        for (const std::string& text : texts) {
          const std::string usual = host.Run(text);
          const PlainCodeScope plain;
          EXPECT_EQ(host.Run(text), usual) << "plain code of " << text;
        }
      }
    }
    EXPECT_EQ(host.Run(variables + "for i := 1 to 3 do t := t + i * {number}; t"), "15");
  }

  FormulaHost host;
  host.AddField("number", NumberValue(2.5));
  const std::pair<const char*, FLOpcode> first_instructions[] = {
      {"x * {number}", FLOpcode::kMultiplyVariableField},
      {"{number} * {number}", FLOpcode::kCurrentNumberValue},
  };
  ExpectFirstInstructions(host, first_instructions);
  // After a kPushNumber.
  EXPECT_EQ(Compiled(host, "2 * {number}").code->bytes()[9],
            static_cast<uint8_t>(FLOpcode::kMultiplyNumberField));
  EXPECT_EQ(Compiled(host, "{number} * {number}").code->bytes()[5],
            static_cast<uint8_t>(FLOpcode::kMultiplyNumberField));
}

// The same for an assignment of such an operation to its left operand, for the assignment of any Number
// operation, and for a test of a variable, or of its remainder by a literal, against a literal, which a while
// loop makes again at its end.
TEST(Generator, AnUpdateOrATestOfAVariableTakesItAsAnOperand) {
  FormulaHost host;
  const std::string variables =
      "option loop 40; local numberVar vx := 2.5; local numberVar vy := -4; local numberVar vu; numberVar vg "
      ":= -1.5; shared numberVar vs := 7; local numberVar n; ";
  for (const std::string& left :
       {std::string("vx"), std::string("vu"), std::string("vg"), std::string("vs")}) {
    const std::string apart = "(" + left + "; " + left + ")";
    for (const char* operation : {" + ", " - ", " * "}) {
      for (const std::string& right :
           {std::string("2.5"), std::string("0"), std::string("vy"), std::string("vg"), left}) {
        const std::string update = left + " := " + left + operation + right + "; " + left;
        const std::string pushed = left + " := " + apart + operation + right + "; " + left;
        EXPECT_EQ(host.Run(variables + update), host.Run(variables + pushed)) << update;
      }
      // An operation whose operands are on the stack, then the assignment.
      for (const char* right : {"(vg - 1)", "(1 / 0)", "(vy; 3)"}) {
        const std::string operands = std::string("(vy * 2)") + operation + right;
        EXPECT_EQ(host.Run(variables + left + " := " + operands + "; " + left),
                  host.Run(variables + left + " := (0; " + operands + "); " + left))
            << left << " := " << operands;
      }
    }
    for (const char* test : {" < 6", " > -6", " = 2.5", " <> 7", " >= 9", " <= 0"}) {
      const std::string loops[] = {
          "while " + left + test + " do (n := n + 1; " + left + " := " + left + " + 1)",
          "while " + left + test + " do (n := n + 1; " + left + " := " + left + " - 1)",
          "do (n := n + 1; " + left + " := " + left + " + 1) while " + left + test,
          "if " + left + test + " then n := 1 else n := 2",
          "if not (" + left + test + ") then n := 1 else n := 2",
      };
      for (std::string loop : loops) {
        const std::string fused = variables + loop + "; n * 100 + " + left;
        // Each read of the variable, but not the assignments to it.
        for (size_t at = loop.find(left); at != std::string::npos; at = loop.find(left, at + apart.size()))
          if (loop.compare(at + left.size(), 3, " :=") != 0) loop.replace(at, left.size(), apart);
        EXPECT_EQ(host.Run(fused), host.Run(variables + loop + "; n * 100 + " + left)) << fused;
      }
    }
  }
  // The remainder of a variable, tested in a branch: every third, or by nothing, which is an error.
  for (const std::string& left :
       {std::string("vx"), std::string("vy"), std::string("vu"), std::string("vg")}) {
    for (const char* test : {" mod 3 = 2", " mod 2 <> 0", " mod -2.5 < 0", " mod 0 = 1", " mod 0.4 = 0"}) {
      const std::string fused = "if " + left + test + " then 1 else 2";
      const std::string apart = "if (" + left + "; " + left + ")" + test + " then 1 else 2";
      EXPECT_EQ(host.Run(variables + fused), host.Run(variables + apart)) << fused;
      EXPECT_EQ(
          host.Run(variables + "if not (" + left + test + ") then 1 else 2"),
          host.Run(variables + "if not (" + apart.substr(3, apart.find(" then") - 3) + ") then 1 else 2"))
          << fused;
    }
  }
  EXPECT_EQ(host.Run(variables + "if vx mod 3 = 0 then 1 else 2"), "1");
  EXPECT_EQ(host.Run(variables + "if vx mod 0 = 0 then 1 else 2").substr(0, 5), "error");
  EXPECT_EQ(host.Run(variables + "while vx < 42 do vx := vx + 1; vx"), "error 29352");
  EXPECT_EQ(host.Run(variables + "while vx < 41 do vx := vx + 1; vx"), "41.5");

  const std::pair<const char*, FLOpcode> first_instructions[] = {
      {"x := x + 1; x", FLOpcode::kAddLiteralInto},
      {"x := x * y; x", FLOpcode::kMultiplyVariableInto},
      {"while x < 3 do x := x + 1; x", FLOpcode::kLoopTestVariableLiteral},
      {"if x = 3 then 1 else 2", FLOpcode::kJumpUnlessVariableLiteral},
      {"if x mod 3 = 0 then 1 else 2", FLOpcode::kJumpUnlessVariableModulo},
      {"while x mod 3 = 0 do x := x + 1; x", FLOpcode::kModuloVariableLiteral},
  };
  ExpectFirstInstructions(host, first_instructions);
  // After two kPushNumber.
  EXPECT_EQ(Compiled(host, "local numberVar x; x := (x; 2) - (x; 3); x").code->bytes()[18],
            static_cast<uint8_t>(FLOpcode::kSubtractNumberInto));
}

// A Basic If block, whose value nobody takes, gives no value to the branches that it runs either.
TEST(Generator, AnIfWhoseValueNobodyTakesLeavesNone) {
  ExpectResults(
      {
          {"Dim i As Number, t As Number\nFor i = 1 To 9\n  If i Mod 3 = 0 Then\n    t = t + i\n"
           "  ElseIf i Mod 3 = 1 Then\n    t = t * 2\n  Else\n    t = t - 1\n  End If\nNext i\nFormula = t\n",
           "26"},
          {"Dim i As Number, t As Number\nFor i = 1 To 5\n  If i > 2 Then If i < 5 Then t = t + i Else t = t "
           "+ 100\n"
           "Next i\nFormula = t\n",
           "107"},
          {"Dim i As Number, s As String\nFor i = 1 To 3\n  If i = 2 Then s = s & \"b\" Else s = s & "
           "\"a\"\nNext i\n"
           "Formula = s\n",
           R"("aba")"},
      },
      FLSyntax::kBasic);
}

// A text, a range or an array that an assignment whose value nobody takes stores goes from the code block
// into the variable without a copy on the stack.
TEST(Generator, AnAssignedConstantIsTheValueThatItWouldBe) {
  ExpectResults({
      {"local stringVar array s; s := ['x', 'yy']; s[2] + s[1]", R"("yyx")"},
      {"local numberVar array a; a := [1, 2, 3]; a[3] := 4; Sum(a)", "7"},
      {"local numberVar range r; r := 2 to 5; (3 in r) and not (6 in r)", "true"},
      {"local currencyVar array c; c := [1, 2]; c[2]", "$2"},
      {"local stringVar t; t := 'a text too long to be held inline'; Length(t)", "33"},
      {"local numberVar i; local numberVar array a; for i := 1 to 3 do (a := [i, 2]; a := [5, 6, 7]); Sum(a)",
       "18"},
  });
}

TEST(Generator, AnExitNeedsItsLoop) {
  ExpectDiagnoses({
      {"exit while", "29302 <exit>"},
      {"numberVar i; for i := 1 to 2 do exit while", "29302 <exit>"},
      {"while true do exit for", "29304 <exit>"},
      {"if false then exit for", "ok"},
  });
}

// The same right operand, once as a constant of the code block and once computed by the run, in a value and
// in the condition of an if.
TEST(Generator, AComparisonWithAConstantGivesWhatTheRunWouldGive) {
  const char* const comparisons[] = {
      "{s} = 'PEAR  '",
      "{s} < 'q'",
      "{s} > 'PEAR'",
      "{s} like 'P?ar'",
      "{s} like ['x', 'p*']",
      "{s} startswith 'PE'",
      "{s} startswith ['x', 'pe']",
      "{s} in 'a pear tree'",
      "{s} in ['apple', 'PEAR ']",
      "{s} in 'a' to 'Q'",
      "{s} in ['a' to 'c', 'P' to 'q']",
      "{s} < 'Q' to 'z'",
      "{s} > 'a' to 'O'",
      "{n} in [1, 2.00000000000001, 3]",
      "{n} in [1, 3]",
      "{n} in 3 to 1",
      "{n} in 2 _to 3",
      "{n} in upTo_ 2",
      "{n} < 3 to 4",
      "{n} > 1 to 2",
      "{n} in [1 to 1.5, 1.9 to 2]",
      "{c} in [$1, $5]",
      "{c} in $5 to $1",
      "{c} < $6 to $7",
      "{b} in [false]",
      "{d} in [Date(2020, 5, 5)]",
      "{d} in Date(2020, 12, 31) to Date(2020, 1, 1)",
      "{d} < Date(2021, 1, 1) to Date(2021, 2, 1)",
      "{m} in Date(2020, 5, 5) to Date(2020, 5, 5)",
      "{m} in [DateTime(2020, 5, 5, 15, 0, 0)]",
      "{t} in [Time(9, 0, 0), Time(8, 0, 0)]",
      "{t} in Time(7, 0, 0) _to Time(8, 0, 0)",
      "{t} > upTo Time(7, 0, 0)",
  };
  FieldHost host;
  for (const bool case_sensitive : {true, false}) {
    host.case_sensitive = case_sensitive;
    for (const std::string comparison : comparisons) {
      const size_t right = comparison.find(' ', comparison.find(' ') + 1) + 1;
      const std::string computed = comparison.substr(0, right) + "(if {b} then " + comparison.substr(right) +
                                   " else " + comparison.substr(right) + ")";
      TestFormula& constant = Compiled(host, comparison);
      EXPECT_EQ(constant.code->bytes()[sizeof(uint8_t) + sizeof(uint32_t)],
                static_cast<uint8_t>(FLOpcode::kCompareWithConstant))
          << comparison;
      EXPECT_EQ(host.Evaluate(constant).Describe(), host.Run(computed))
          << comparison << " " << case_sensitive;
      // As the condition of an if, whose branch then makes the comparison itself.
      TestFormula& branch = Compiled(host, "if " + comparison + " then 1 else 0");
      EXPECT_EQ(branch.code->bytes()[sizeof(uint8_t) + sizeof(uint32_t)],
                static_cast<uint8_t>(FLOpcode::kJumpUnlessConstant))
          << comparison;
      EXPECT_EQ(host.Evaluate(branch).Describe(), host.Run("if " + computed + " then 1 else 0"))
          << comparison << " " << case_sensitive;
    }
  }
}

// A Local array that a statement assigns an array literal, and that later statements only read an element
// at a time, is read from the constant and needs no slot. Declared first, it has one, which is how each
// formula is run the slow way to compare.
TEST(Generator, AnArrayThatHoldsOneConstantIsReadFromIt) {
  const std::pair<std::string, bool> rows[] = {
      {" := [1.5, 2.5, 4]; r[2] * r[-1] + r[{n}]", true},
      {" := [1, 2]; local numberVar i; local numberVar t; for i := 1 to 3 do t := t + r[i]; t", true},
      {" := [1, 2]; r[0]", true},
      {" := [1, 2]; r[1.5] + r[-2]", true},
      {" := [1, 2]; r[{n} / 0]", true},
      {" := [1, 2]; r[if {b} then 2]", true},
      {" := [1, 2]; r[1 to 2][2]", false},
      {" := [1, 2]; Sum(r)", false},
      {" := [1, 2]; r[1] := 5; r[1]", false},
      {" := [1, 2]; r := [3, 4]; r[1]", false},
      {" := [1, 2]; ReDim Preserve r[3]; r[3]", false},
      {"; if {b} then r := [1, 2] else r := [3, 4]; r[2]", false},
      {"; (r := [1, 2])[2]", false},
      {"; r[1]; r := [1, 2]; r[1]", false},
      {" := [1, 2]; 2 in r", false},
  };
  FieldHost host;
  for (const auto& [rest, from_constant] : rows) {
    TestFormula& fast = Compiled(host, "local numberVar array r" + rest);
    TestFormula& slow = Compiled(host, "local numberVar array r; r" + rest);
    EXPECT_EQ(fast.code->locals().size() + (from_constant ? 1 : 0), slow.code->locals().size()) << rest;
    EXPECT_EQ(host.Evaluate(fast).Describe(), host.Evaluate(slow).Describe()) << rest;
  }
  for (const char* other : {"local currencyVar array r := [1, 2]; r[2]", "numberVar array r := [1, 2]; r[2]",
                            "shared numberVar array r := [1, 2]; r[2]"}) {
    EXPECT_EQ(Compiled(host, other).code->locals().size(), 0u) << other;
    EXPECT_EQ(host.Run(other), std::string(other[6] == 'c' ? "$2" : "2")) << other;
  }
  EXPECT_EQ(host.Run("local numberVar array r := [1.5, 2.5, 4]; r[2] * r[-1] + r[{n}]"), "12.5");
}

// Plain code makes each fused instruction of these apart, and must come to the same bits: a negative zero,
// a failed operation, a loop that runs out of its limit, a Local array read from its constant.
TEST(Generator, PlainCodeGivesWhatFusedInstructionsGive) {
  ExpectBothCodes({
      {"local numberVar i; local numberVar t; for i := 1 to 10 step 3 do t := t + i * 2; t", "44"},
      {"local numberVar i; local numberVar t; for i := 3 to 1 step -0.5 do t := t - i; t", "-10"},
      {"option loop 5; local numberVar i; local numberVar t; for i := 1 to 10 do t := t + 1; t",
       "error 29352"},
      {"local numberVar x; while x < 5 do x := x + 1.5; x", "6"},
      {"local numberVar x := 10; do x := x - 3 while x > 0; x", "-2"},
      {"local numberVar x := 10; while not (x <= 2) do x := x / 2; x", "1.25"},
      {"local numberVar i; local numberVar t; for i := 1 to 9 do if i mod 3 = 0 then t := t + i; t", "18"},
      {"local numberVar x := 7; if x mod 0 = 1 then 1 else 2", "error 29314"},
      {"local numberVar x := 2; local numberVar y := 3; if x >= y then 1 else 0", "0"},
      {"local numberVar x := 2; local numberVar y := 3; x := x * y; x := x - y; x := x + y; x", "6"},
      {"local numberVar x := 2; local numberVar y; x := x / y; x", "error 29314"},
      {"local numberVar x; x := x * -1; x", "0"},
      {"local numberVar x := 1; x := (x; 2) - (x; 3); x", "-1"},
      {"local numberVar x := 5; x mod 2.5 + x * 2 - 1 / x", "11.8"},
      {"if {s} in ['apple', 'pear'] then 1 else 0", "1"},
      {"local stringVar t; t := 'a text too long to be held inline'; Length(t)", "33"},
      {"local numberVar array r := [1.5, 2.5, 4]; r[2] * r[-1] + r[{n}]", "12.5"},
      {"local numberVar array r := [1, 2]; r[3]", "error 29321"},
      {"local numberVar i; local numberVar t; for i := 1 to 4 do t := t + i * {n}; t * -0", "0"},
      {"-0 * {n} + (2 - 3) * {n}", "-2"},
  });
  ExpectBothCodes(
      {
          {"Dim i As Number, t As Number\nFor i = 1 To 9\n  If i Mod 3 = 0 Then\n    t = t + i\n"
           "  ElseIf i Mod 3 = 1 Then\n    t = t * 2\n  Else\n    t = t - 1\n  End If\nNext i\nFormula = t\n",
           "26"},
          {"Dim x As Number\nDo While x < 7\n  x = x + 2\nLoop\nFormula = x\n", "8"},
      },
      FLSyntax::kBasic);

  FieldHost host;
  const PlainCodeScope plain;
  const std::pair<const char*, FLOpcode> first_instructions[] = {
      {"x := x + 1; x", FLOpcode::kPushVariable},
      {"x * 2.5", FLOpcode::kPushVariable},
      {"x * {n}", FLOpcode::kPushVariable},
      {"{n} * 2", FLOpcode::kCurrentValue},
      {"while x < 3 do x := x + 1; x", FLOpcode::kPushVariable},
      {"if x mod 3 = 0 then 1 else 2", FLOpcode::kPushVariable},
  };
  ExpectFirstInstructions(host, first_instructions);
}

// An assignment of an operation to its left operand may take that operand from the variable, but only while
// the right operand's code has stored nothing else there: another number, a negative zero for a zero, or the
// same number, in a Local, Global or Shared variable.
TEST(Generator, AnAssignmentToItsLeftOperandTakesWhatWasPushed) {
  ExpectBothCodes({
      {"local numberVar t := 1; t := t + (t := 5; 2); t", "3"},
      {"local numberVar t := 4; t := t - (t := 4; 1); t", "3"},
      {"local numberVar t := 3; t := t * (t := 10; 2); t", "6"},
      {"local numberVar t; t := t - (t := -0; 0); t", "0"},
      {"local numberVar t := 1; local numberVar i; for i := 1 to 3 do t := t * (t := t + 1; 2); t", "8"},
      {"local numberVar t := 1; local numberVar i; for i := 1 to 4 do t := t + i * {n}; t", "21"},
      {"numberVar g := 1; g := g + (g := 5; 2); g", "3"},
      {"shared numberVar h := 2; local numberVar i; for i := 1 to 3 do h := h * (h := 0; i); h", "12"},
  });
}

// Counts the reads of each field's current value, through its reader or asked of the environment.
class CountingHost : public FormulaHost {
 public:
  CSErrorCode GetCurrentData(FLHostObject& object, FLHostData& data, RefPtr<FLHostValue>& holder) override {
    ++reads[&object];
    // A field of whole numbers gives them as a database would.
    if (IsWholeNumberType(object.GetValueType())) {
      data = whole;
      return CSErrorCode::kOk;
    }
    return FormulaHost::GetCurrentData(object, data, holder);
  }
  FLCurrentDataReader GetCurrentDataReader(FLHostObject& object) override {
    return FormulaHost::GetCurrentDataReader(object) ? &CountedRead : nullptr;
  }

  std::map<const FLHostObject*, int> reads;
  int64_t whole = 0;

 private:
  static CSErrorCode CountedRead(FLHostEnvironment& host, FLHostObject& object, FLHostData& data) {
    RefPtr<FLHostValue> holder;
    return static_cast<CountingHost&>(host).GetCurrentData(object, data, holder);
  }
};

// In a loop, the number that a field's reader gives is read once in a run and kept: for the first four
// objects of the code, and in each run anew. A field whose read fails is read each time.
TEST(Generator, ALoopKeepsWhatAFieldGaveForTheRun) {
  for (const bool lends_readers : {true, false}) {
    SCOPED_TRACE(lends_readers ? "through readers" : "asked of the environment");
    CountingHost host;
    host.lends_readers = lends_readers;
    TestObject* fields[6];
    for (int index = 0; index < 6; ++index)
      fields[index] = &host.AddField(std::string(1, static_cast<char>('a' + index)), NumberValue(index + 1));
    host.AddField("failing", NumberValue(1)).current->error = CSErrorCode::kGeneralFailure;
    TestFormula& formula = host.AddFormula(
        {},
        "local numberVar i; local numberVar t; for i := 1 to 3 do"
        " t := t + {a} + {b} * 10 + {c} * 100 + {d} * 1000 + i * {e} * 10000 + {f} * 100000; t");
    const int kept = lends_readers ? 1 : 3;
    const std::map<const FLHostObject*, int> reads_in_a_run = {{fields[0], kept}, {fields[1], kept},
                                                               {fields[2], kept}, {fields[3], kept},
                                                               {fields[4], 3},    {fields[5], 3}};
    EXPECT_EQ(host.Evaluate(formula).Describe(), "2112963");
    EXPECT_EQ(std::exchange(host.reads, {}), reads_in_a_run);
    for (int index = 0; index < 6; ++index) fields[index]->current->value = NumberValue(9 - index);
    EXPECT_EQ(host.Evaluate(formula).Describe(), "1520367");
    EXPECT_EQ(host.reads, reads_in_a_run);
    EXPECT_EQ(host.Run("local numberVar i; local numberVar t; for i := 1 to 3 do t := t + {failing}; t"),
              host.Run("local numberVar t; t := t + {failing}; t := t + {failing}; t := t + {failing}; t"));
  }
  ExpectBothCodes({
      {"local numberVar i; local numberVar t; for i := 1 to 5 do t := t + {n} * i - {n}; t", "20"},
      {"local numberVar i; local currencyVar t; while i < 4 do (i := i + 1; t := t + {c} * {n}); t", "$40"},
  });
}

// A field of whole numbers is kept as a Number field is, once for each place that reads it, as the number
// that a read of it each time gives.
TEST(Generator, ALoopKeepsWhatAFieldOfWholeNumbersGave) {
  const std::string loop =
      "local numberVar i; local numberVar t; for i := 1 to 3 do t := t + i * {w} + {w}; t";
  for (const bool lends_readers : {true, false}) {
    SCOPED_TRACE(lends_readers ? "through readers" : "asked of the environment");
    CountingHost host;
    host.lends_readers = lends_readers;
    const TestObject& field = host.AddField("w", DB_TYPE_INT32);
    for (const int64_t whole : {7, -3}) {
      host.whole = whole;
      EXPECT_EQ(host.Run(loop), std::to_string(whole * 9));
      EXPECT_EQ(std::exchange(host.reads, {}),
                (std::map<const FLHostObject*, int>{{&field, lends_readers ? 2 : 6}}));
      const PlainCodeScope plain;
      EXPECT_EQ(host.Run(loop), std::to_string(whole * 9));
      host.reads.clear();
    }
  }
}

// Every declaration of a name is one variable, with one slot, whichever of them assigns the literal and
// whatever is stored after.
TEST(Generator, ADeclarationAgainNamesTheSameArray) {
  ExpectBothCodes({
      {"local numberVar array a := [1]; local numberVar array a := [2]; a[1]", "2"},
      {"local numberVar array a; local numberVar array a := [2, 3]; Count(a)", "2"},
      {"local numberVar array a; local numberVar array a := [2]; a[1]", "2"},
      {"local numberVar array a := [1, 2]; local numberVar array a; a[2]", "2"},
      {"local numberVar array a := [1, 2]; local numberVar array a := [3, 4]; a[2] := 9; a[1] + a[2]", "12"},
      {"local numberVar array a; local numberVar array a := [2, 3]; a[2] := 9; a[1] + a[2]", "11"},
      {"local numberVar array a := [1, 2]; local numberVar t := a[2]; local numberVar array a := [5, 6]; t + "
       "a[2]",
       "8"},
      {"local numberVar array a := [1]; local numberVar array A := [2]; a[1]", "2"},
      {"local numberVar array a := [1]; (local numberVar array a := [2]); a[1]", "2"},
      {"(local numberVar array a := [1]); local numberVar array a := [2]; a[1]", "2"},
      {"local stringVar array s := ['x']; local stringVar array s := ['y', 'z']; s[1] + s[2]", R"("yz")"},
      {"local stringVar array s; local stringVar array s := ['y', 'z']; s[2] := 'w'; s[1] + s[2]", R"("yw")"},
  });
}

TEST(Generator, ADeclarationHasNoCode) {
  FieldHost host;
  EXPECT_EQ(Compiled(host, "numberVar a; (stringVar b; a); {n}").code->size(),
            Compiled(host, "{n}").code->size());
}

}  // namespace
}  // namespace dictdriver::kit
