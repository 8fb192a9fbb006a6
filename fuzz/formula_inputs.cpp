/*
 * Turns fuzz bytes into a formula, a way to compile it and a host to run it in, and makes seeds in
 * the same layout. ReadFormulaInput takes apart what FormulaSeed puts together: a byte of choices,
 * the formula, a zero and the text of a custom function. FormulaFuzzHost supplies the fields,
 * groups and other names that the seeds refer to, so a name changed there has to change in the
 * seeds as well. The seeds call each function of the table, then mix operators, loops and both
 * syntaxes, then nest deeply.
 */
#include "fuzz/formula_inputs.h"

#include <algorithm>

#include "formula/compiler/function_table.h"
#include "fuzz/fuzz_target.h"
#include "platform/unicode.h"

namespace dictdriver::fuzz {
namespace {

// The usage is the high four bits of the choices: 0x30 gives 3.
constexpr int kUsageShift = 4;

FLSyntax SyntaxOf(bool is_basic) { return is_basic ? FLSyntax::kBasic : FLSyntax::kNative; }

// Names fields that FormulaFuzzHost adds, or arrays built from them; a kind not listed gets the
// number {n}.
std::string_view ArgumentFor(Parameter parameter) {
  using enum Parameter;
  switch (parameter) {
    case kTruth: return "{b}";
    case kText:
    case kOnlyText: return "{s}";
    case kDayValue:
    case kMoment:
    case kOnlyDate: return "{d}";
    case kTimeOfDay: return "{t}";
    case kNumbers:
    case kAmounts:
    case kAnyArray: return "{a}";
    case kMoments: return "[{d}, {d} + 100, {d} + 400]";
    case kTexts: return "[{s}, 'b']";
    default: return "{n}";
  }
}

// With every argument, and each date later than the one before.
std::string CallOf(const FunctionSignature& function) {
  // The offset comes from the position: a day value at index 1 becomes {d} + 200, and one at index
  // 2 becomes {d} + 400.
  std::string call = ToUtf8(function.names.front()) + "(";
  for (size_t index = 0; index < function.parameters.size(); ++index) {
    const Parameter parameter = function.parameters.kinds[index];
    call.append(index > 0 ? ", " : "").append(ArgumentFor(parameter));
    if (parameter == Parameter::kDayValue) call += " + " + std::to_string(index * 200);
  }
  return call + ")";
}

std::string Repeated(std::string_view piece, size_t count) {
  std::string text;
  for (size_t index = 0; index < count; ++index) text += piece;
  return text;
}

// As deep as the 1535 characters of a dictionary's formula text allow, in each kind of nesting.
void AddDeepSeeds(std::vector<Bytes>& seeds) {
  constexpr size_t kTextLimit = 1535;
  const auto nested = [](std::string_view open, std::string_view middle, std::string_view close) {
    // Rounds down, so the nested text stays within the limit: brackets around 7 give (1535 - 1) /
    // 2 = 767 levels and exactly 1535 characters, and Abs gives 306 levels and 1532.
    const size_t depth = (kTextLimit - middle.size()) / (open.size() + close.size());
    return Repeated(open, depth) + std::string(middle) + Repeated(close, depth);
  };
  seeds.push_back(FormulaSeed(0, nested("(", "7", ")")));
  seeds.push_back(FormulaSeed(0, nested("Abs(", "-1", ")")));
  seeds.push_back(FormulaSeed(0, nested("if {b} then ", "1", " else 2")));
  seeds.push_back(FormulaSeed(0, nested("k:=", "1", "")));
  seeds.push_back(FormulaSeed(0, nested("select {n} case 1: ", "2", " default: 3")));
  seeds.push_back(FormulaSeed(kBasicFormula, "formula = " + nested("(", "7", ")")));
  seeds.push_back(FormulaSeed(kBasicFormula, nested("If {b} Then\n", "formula = 1\n", "End If\n")));
  seeds.push_back(FormulaSeed(kBasicFormula, nested("Do\n", "formula = 1\n", "Loop Until True\n")));
}

}  // namespace

// The input must hold at least one byte. The texts are views into it, so it has to outlive the
// result.
FormulaInput ReadFormulaInput(std::span<const uint8_t> input) {
  const uint8_t choices = input.front();
  const std::string_view texts = AsChars(input.subspan(1));
  // Without a zero the formula takes all the rest and the function is empty. For 1+1, a zero and
  // F, end is 3 and the function starts at 4.
  const size_t end = std::min(texts.find('\0'), texts.size());
  return {
      .formula = texts.substr(0, end),
      .syntax = SyntaxOf(choices & kBasicFormula),
      .usage = static_cast<FLFormulaUsage>(choices >> kUsageShift),
      .function = texts.substr(std::min(end + 1, texts.size())),
      .function_syntax = SyntaxOf(choices & kBasicFunction),
  };
}

FormulaFuzzHost::FormulaFuzzHost(const FormulaInput& input) {
  using namespace kit;
  // A fixed print date, so that results do not depend on the day of the run.
  SetPrintDateTime(DateToJulianDay(2024, 2, 29), 0);
  has_business_calendar = true;
  objects_are_constant = true;
  group_conditions[u"monthly"] = 1;
  grid_values[u"row"] = TextValue("north");

  // The two values differ, so that a formula can tell Previous({n}) from {n}.
  AddField("n", NumberValue(2)).previous->value = NumberValue(1);
  AddField("c", CurrencyValue(-7.25));
  AddField("b", FLValue::Boolean(true));
  AddGroup(AddField("s", TextValue("Pear, ärtor")));
  AddGroup(AddField("d", DateValue(2020, 5, 31)), 1);
  AddField("t", TimeValue(23, 59, 59));
  AddField("m", DateTimeValue(1899, 12, 29, 15, 0, 0));
  AddField("a", ArrayValue({NumberValue(-100), NumberValue(60), NumberValue(70)}));
  AddField("r", FLValue::Range(NumberValue(1), NumberValue(3)));
  AddField("k", NumberValue(3)).second_foldable = true;
  // Of whole numbers, as a database's integer column gives them.
  TestObject& whole = AddField("w", DB_TYPE_INT32);
  whole.current->value = FLValue::Integer(-4);
  whole.previous->value = FLValue::Integer(5);
  AddField("null", DB_TYPE_NUMBER);
  AddField("blob", DB_TYPE_BLOB);
  AddSpecialField(FLSpecialFieldCode::kPageNumber, NumberValue(1));
  AddAlert("alarm", "default", "{n} > 1", "DefaultAttribute + {s}");
  // Evaluating it adds to the variable g, so how often it runs can show in its value.
  AddFormula("f", "numberVar g := g + {n}");
  AddCustomFunction("F", input.function, input.function_syntax);
}

std::string WithLoopLimit(std::string_view text, FLSyntax syntax) {
  const CString lower = platform::ToLower(FromUtf8(text));
  // Finds the words anywhere, inside names and strings too. A match too many only adds the option,
  // whereas a missed loop could run on without an end.
  const auto has = [&](TextView word) { return lower.find(word) != CString::npos; };
  if (!has(u"do") && !has(u"next") && !has(u"wend")) return std::string(text);
  // The option goes in front as a statement of its own, closed by a colon in Basic and by a
  // semicolon in the native syntax.
  return (syntax == FLSyntax::kBasic ? "Option Loop 20:" : "option loop 20;") + std::string(text);
}

// A zero inside the formula would end it early when read back.
Bytes FormulaSeed(uint8_t choices, std::string_view formula, std::string_view function) {
  const std::string input = static_cast<char>(choices) + std::string(formula) + '\0' + std::string(function);
  return {input.begin(), input.end()};
}

std::vector<Bytes> FormulaSeeds() {
  std::vector<Bytes> seeds;
  // The closing 0 makes the formula's value a number, whatever type the function returns.
  for (const FunctionSignature& function : FunctionSignatures())
    seeds.push_back(FormulaSeed(0, CallOf(function) + "; 0"));
  for (const char* text : {
           "-{n} ^ 2 * $3 / {c} \\ 2 mod 7 % {k} + {f} & {m} - 1.5 & {d} + {t} & {t} - 9",
           "{b} and not ({s} like ['p*'] or {s} startsWith 'a') xor {m} = {d} eqv {n} in {r} imp {d} < (upTo "
           "{m})",
           "local stringVar range array v := ['a' to_ {s}, is > 'x']; redim preserve v[3]; v[3] := {s}[2 to "
           "-1]; {s} in v[1 to 2]",
           "numberVar i; for i := 1 to 3 step 0.5 do while true do if i > 2 then exit for else (1 + (exit "
           "while; 2); true)",
           "shared currencyVar array v := {a} + (1 + {n}); do v[1] := v[-1] while false; Maximum(v) + "
           "Count({d} to #1/2/2021 3:04 PM#)",
           "select {n} case 1, 3 to 4: $1 case is < 0: 2 default: select 5 case 1: 3 case {k}: 4",
           "Choose({n}, {d}, {m}) & Switch({b}, 1, true, $2) & IIf({b}, {a}, 1)[1] & IncludesLowerBound({r})",
           "ToText({c}, '#,##0.00', 2, ',', '.') + ToText({m}, 'dddd d MMM yyyy hh:mm tt', 'a', 'p') + "
           "ToText({n}, 3) & InStr({s}, 'a')",
           "Date({n}, 2, 3) & Time('1:02') & DateTime({d}, {t}) & DateAdd('q', {n}, {d}) & DateDiff('ww', "
           "{m}, {d}) & DatePart('y', {d})",
           "Sum({a}) + StdDev({a}) + Sum({n}, {d}, 'monthly') + PercentOfSum({n}, {s}) + NthLargest(2, {n}) "
           "& GroupName({s})",
           "Previous({n}) & IsNull({blob}) & NextIsNull({n}) & IsAlertTriggered('alarm') & "
           "AlertMessage('alarm') & {null}",
           "local numberVar s; local numberVar i; for i := 1 to {k} do s := s + i * {n} - (s - 1) * {f};"
           " s * {k} + {n} * {null}",
           "local numberVar s; local numberVar i; for i := 1 to 3 do s := s + i * {w} + {w} mod 3;"
           " s - Previous({w}) + {w}",
       }) {
    seeds.push_back(FormulaSeed(0, text));
  }
  seeds.push_back(
      FormulaSeed(0, "F({s}, [1, 2])",
                  "function (stringVar v, numberVar array a, optional dateVar d := Today) v & a[2] & d"));
  // {n} is 2, so the first call exits with the default "a"; the second passes "b" and goes on to
  // append k.
  seeds.push_back(FormulaSeed(kBasicFormula | kBasicFunction, "Formula = F({n}) + F(1, \"b\")",
                              "Function F(k As Number, Optional v As String = \"a\")\nF = v\nIf k > 1 Then "
                              "Exit Function\nF = F & k\nEnd Function"));
  // Packs less common Basic grammar into one text: a remark, several statements on a line, a line
  // continued with an underscore, and an If with an empty Else.
  seeds.push_back(FormulaSeed(
      kBasicFormula,
      "Dim i, v(), w(2) As Date Range ' note\nv = Array(1, 2) : ReDim Preserve v(3)\nFor i = 1 To 3\n"
      "Select Case v(i)\nCase 1, Is > 5\nformula = \"a\"\nCase Else\nDo Until i > 2\nExit Do\nLoop\nEnd "
      "Select\nNext i\n"
      "If {b} Then\nCall Rnd\nElseIf i = _\n 2 Then\nWhile False\nWend\nElse\nEnd If"));
  AddDeepSeeds(seeds);
  return seeds;
}

}  // namespace dictdriver::fuzz
