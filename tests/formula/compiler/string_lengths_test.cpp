/*
 * Checks the result size that the compiler gives to string formulas, without running them except
 * in the test of skipped assignments. A size is 2 * (characters + 1), so 'abcde' has 12 and an
 * empty text 2. The size must cover the longest text that can come out, and it is kUnbounded where
 * no smaller bound is known. Fields set up by the fixture give the known lengths from which the
 * expected sizes follow.
 */
#include "tests/formula/compiler/compiling.h"

namespace dictdriver::kit {
namespace {

// By the same rule this is room for 65534 characters, and larger sums are held to it.
constexpr uint32_t kUnbounded = 0x1FFFE;

// {s} has room for 6 characters, and {long} for 40.
struct StringLengths : testing::Test, FieldHost {
  StringLengths() {
    s.size = 14;
    AddField("long", TextValue("")).size = 82;
    AddField("memo", DB_TYPE_LONG_STRING);
  }

  void ExpectSizes(std::initializer_list<std::pair<const char*, uint32_t>> cases) {
    for (const auto& [text, size] : cases) EXPECT_EQ(Compiled(*this, text).size, size) << text;
  }
};

// {s} & {b} & {n} has 6 + 15 + 75 = 96 characters, so 194, with {b} and {n} counted as ToText
// writes them. A range given backwards counts like its reverse, and the size of an alert message
// is taken as it stands.
TEST_F(StringLengths, OfOperators) {
  AddAlert("alarm", "", "true").max_message_size = 100;
  ExpectSizes({
      {"'abcde'", 12},
      {"{s} + 'ab'", 18},
      {"{memo} + {memo}", kUnbounded},
      {"{s} & {b} & {n}", 194},
      {"if {b} then 'a' else Previous({s})", 14},
      {"{s}[{n}]", 4},
      {"{s}[4 to 2]", 8},
      {"{s}[2 to 7]", 14},
      {"{s}[-2 to -1]", 14},
      {"([{s}, 'a'] + {long})[{n}]", 82},
      {"AlertMessage('alarm')", 100},
  });
}

// An assignment that surely runs replaces the size, while branches keep the larger one and a
// growing loop has no bound. Writing one array element can't shrink the array, as others may still
// hold long texts; only a redim without preserve that surely runs drops the old size.
TEST_F(StringLengths, OfVariables) {
  ExpectSizes({
      {"local stringVar v", 2},
      {"shared stringVar v", kUnbounded},
      {"shared stringVar v := 'abc'; v", 8},
      {"local stringVar v := {long}; v := 'a'; v", 4},
      {"local stringVar v; if {b} then v := 'abc' else v := 'abcdef'; v", 14},
      {"local stringVar v; while {b} do v := v + 'x'; v", kUnbounded},
      {"local stringVar array v := [{long}]; v[1] := 'a'; v[1]", 82},
      {"local stringVar array v := [{long}]; redim v[2]; v[1] := 'a'; v[1]", 4},
      {"local stringVar array v := [{long}]; if {b} then (redim v[2]; 0); redim preserve v[3]; v[1]", 82},
  });
}

TEST_F(StringLengths, AnAssignmentThatMayNotRunDoesNotShrinkAVariable) {
  for (const std::string statement : {"while not {b} do v := 'a'", "not {b} and (v := 'a'; true)",
                                      "{b} or (v := 'a'; true)", "not {b} imp (v := 'a'; true)"}) {
    // Run is qualified because testing::Test has a Run of its own, which makes the bare name
    // ambiguous. {b} is true here, so no statement reaches its assignment, and a size taken from
    // 'a' would be too small for "longer".
    EXPECT_EQ(FormulaHost::Run("local stringVar v := 'longer'; " + statement + "; v"), R"("longer")")
        << statement;
  }
}

// Replace assumes the worst case: 'abcd' fits once into 6 characters and adds 2, giving 18, while
// a search text of unknown length may match each single character, giving 6 * 3 = 18 characters
// and 38. Left takes its count alone, so 30.5 gives 30 characters.
TEST_F(StringLengths, OfFunctions) {
  ExpectSizes({
      {"UCase({s})", 14},
      {"Left({s}, 30.5)", 62},
      {"Left({s}, -5)", 2},
      {"Right({s}, 10 ^ 30)", kUnbounded},
      {"Right({s}, {n})", kUnbounded},
      {"Mid({s}, 3)", 10},
      {"Mid({s}, 3, 2)", 6},
      {"Mid({s}, 9)", 2},
      {"Mid({s}, 9, {n})", kUnbounded},
      {"Replace({s}, 'abcd', 'abcdef')", 18},
      {"Replace({s}, 'ab', 'a')", 14},
      {"Replace({s}, '', 'a')", 14},
      {"Replace({s}, {long}, 'abc')", 38},
      {"ReplicateString({s}, 3)", 38},
      {"ReplicateString({memo}, 2000000000)", kUnbounded},
      {"Split({s})[1]", 14},
      {"Join([{s}])", kUnbounded},
      {"Switch({b}, {s}, true, {long})", 82},
      {"Chr({n}) + Roman({n}) + MonthName({n}) + ToWords({n})", 1480},
  });
}

// A format known at compile time gives a bound, such as 7 characters for 'yyyy-MM', but one read
// from a field gives none. For 'tt' the longer of the two marks counts.
TEST_F(StringLengths, OfToText) {
  ExpectSizes({
      {"ToText({b})", 32},
      {"ToText({n})", 152},
      {"ToText({c}, 2, ',', '.')", 78},
      {"ToText({n}, 2, {s}, {long})", 196},
      {"ToText({n}, '#,##0.00')", 96},
      {"ToText({n}, '00000000000000000000.0', 1, '', '')", 58},
      {"ToText({n}, '000')", 88},
      {"ToText({n}, {s})", kUnbounded},
      {"ToText({d})", 122},
      {"ToText({d}, 'yyyy-MM')", 16},
      {"ToText({d}, {s})", kUnbounded},
      {"ToText({t})", 62},
      {"ToText({m})", 182},
      {"ToText({t}, 'tt', 'a', 'noon')", 10},
      {"ToText({t}, 'tt', {long}, 'p')", 82},
  });
}

// Each level calls the one below in both branches, so F5 reaches F0 by 32 paths and F60 by 2^60.
// Following them all would not end in useful time, so the deep call must give up with kUnbounded.
TEST_F(StringLengths, CallsThatDoubleAtEachLevelAreNotAllFollowed) {
  AddCustomFunction("F0", "function (stringVar v) v");
  for (int level = 1; level <= 60; ++level) {
    const std::string call = "F" + std::to_string(level - 1) + "(v)";
    AddCustomFunction(
        "F" + std::to_string(level),
        std::string("function (stringVar v) if v = '' then ").append(call).append(" else ").append(call));
  }
  ExpectSizes({{"F5({s})", 14}, {"F60({s})", kUnbounded}});
}

// The body is sized anew with the arguments of each call: Twice({s}) has 6 + 6 + 1 = 13
// characters, and the outer Twice 13 + 13 + 1 = 27, so 56. Early and Looping may exit while they
// still hold "longer"; in Looping only the second pass can do so.
TEST_F(StringLengths, OfCustomFunctionsDependOnEachCall) {
  AddCustomFunction("Twice", "function (stringVar v, optional stringVar tail := '!') v + v + tail");
  AddCustomFunction("Early",
                    "Function Early(b As Boolean)\nEarly = \"longer\"\nIf b Then Exit Function\n"
                    "Early = \"a\"\nEnd Function",
                    FLSyntax::kBasic);
  AddCustomFunction("Looping",
                    "Function Looping(b As Boolean)\nDim i\nFor i = 1 To 2\nIf i = 2 Then Exit Function\n"
                    "Looping = \"longer\"\nNext\nLooping = \"a\"\nEnd Function",
                    FLSyntax::kBasic);
  ExpectSizes({
      {"Twice({long})", 164},
      {"Twice({s}, '')", 26},
      {"Twice(Twice({s}))", 56},
      {"Early({b})", 14},
      {"Looping({b})", 14},
  });
}

}  // namespace
}  // namespace dictdriver::kit
