// The generator's plain code, in which each instruction does the work of one node, gives what its usual code
// gives, bit for bit: the same compile errors and type, and the same value or error of the run. The inputs
// are those of the formula fuzzer; see formula_inputs.h.
#include <cstdio>

#include "fuzz/formula_inputs.h"
#include "fuzz/fuzz_target.h"
#include "platform/contracts/user_functions.h"
#include "tests/formula/compiler/both_codes.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/small_stack.h"

namespace dictdriver::fuzz {
namespace {

// What one pass through a generator gives, stage by stage. A stage that was not reached keeps its
// default, so passes that stop early can be compared field by field as well.
struct Result {
  CSErrorCode compile_error = CSErrorCode::kOk;
  DbValueType type = DB_TYPE_NONE;
  CSErrorCode limited_compile_error = CSErrorCode::kOk;  // with the loop limit
  kit::Outcome outcome;
};

// Compiles the text as it stands, then again with the loop limit, and runs the second. Each call
// makes its own host, so what one run stores there is not met by the next.
Result CompileAndRun(const FormulaInput& input) {
  FormulaFuzzHost host(input);
  kit::TestFormula& formula = host.AddFormula("self", input.formula, input.syntax);
  formula.usage = input.usage;
  // The initialisers run in order, so type is read after the compile has set it.
  Result result{.compile_error = formula.Compile(), .type = formula.type};
  if (Failed(result.compile_error)) return result;

  // Without the limit a loop that never ends would hang the run. The text differs from the first
  // one, so the error of its compile is kept apart.
  formula.text = FromUtf8(WithLoopLimit(input.formula, input.syntax));
  result.limited_compile_error = formula.Compile();
  if (!Failed(result.limited_compile_error)) result.outcome = host.Evaluate(formula);
  return result;
}

std::string Describe(const Result& result) {
  const auto code = [](CSErrorCode error) { return std::to_string(static_cast<uint32_t>(error)); };
  return "compile " + code(result.compile_error) + ", type " + std::to_string(result.type) + ", " +
         code(result.limited_compile_error) + " with the loop limit, run " + result.outcome.Describe();
}

void CompareCodes(const FormulaInput& input) {
  const Result usual = CompileAndRun(input);
  Result plain;
  {
    // Plain code is in force only while this lives, so the usual pass has to stay outside the
    // block.
    const PlainCodeScope scope;
    plain = CompileAndRun(input);
  }
  const bool same = usual.compile_error == plain.compile_error && usual.type == plain.type &&
                    usual.limited_compile_error == plain.limited_compile_error &&
                    kit::AreIdentical(usual.outcome, plain.outcome);
  // Both results are written out before the check, whose message alone would not show where they
  // part.
  if (!same) {
    std::fprintf(stderr, "Usual code: %s\nPlain code: %s\n", Describe(usual).c_str(),
                 Describe(plain).c_str());
  }
  Verify(same, "plain code gives what the usual code gives, bit for bit");
}

// The shapes that fused instructions, constant reads and kept reads of fields take, and a variable declared
// again.
void AddShapeSeeds(std::vector<Bytes>& seeds) {
  // The first loop adds 2, 8, 14 and 20 to reach 44, and the second leaves early, at 2.5 with t at
  // -5.5. Later texts put statements inside expressions, where x := (x; 2) + (y; 1) makes x 3, and
  // assign to a variable in the middle of a sum or product that also reads it, so the order of the
  // reads shows in the value.
  for (const char* text : {
           "local numberVar i; local numberVar t; for i := 1 to 10 step 3 do t := t + i * 2; t",
           "local numberVar i; local numberVar t; for i := 3 to 1 step -0.5 do (t := t - i; if t < -4 then "
           "exit for); t",
           "local numberVar x := 10; while not (x <= 2) do x := x / 2; do x := x - 3 while x > 0; x",
           "local numberVar i; local numberVar t; for i := 1 to 9 do if i mod 3 = 0 then t := t + i else t "
           ":= t * 2; t",
           "local numberVar x := 2; local numberVar y := 3; x := x * y; x := x - y; x := (x; 2) + (y; 1); x "
           "mod 2.5 + x / y",
           "local stringVar t; t := 'a text too long to be held inline'; if {s} in ['apple', t] then 1 else "
           "Length(t)",
           "local numberVar array r := [1.5, 2.5, 4]; local numberVar i; local numberVar t; for i := 1 to 3 "
           "do t := t + r[i] * r[-i]; t + r[{n}]",
           "local numberVar array a := [1]; local numberVar array a := [2]; a[1]",
           "local numberVar array a; local numberVar array a := [2, 3]; a[2] := 9; Count(a) + a[1]",
           "local stringVar array s := ['x']; (local stringVar array S := ['y', 'z']); s[1] + s[2]",
           "local numberVar i; local numberVar t := 1; for i := 1 to 4 do t := t * (t := t + {n}; 2) - i * "
           "{k}; t",
           "numberVar g := 1; local numberVar i; while i < 3 do (i := i + 1; g := g + (g := -0; {n}) * i * "
           "{c}); g + {c} * {k}",
       }) {
    seeds.push_back(FormulaSeed(0, text));
  }
  // The same kinds of loop in Basic: at 3 and then at 5 to 9, t becomes 3, 6, 12, 24, 48 and 57.
  seeds.push_back(
      FormulaSeed(kBasicFormula,
                  "Dim i As Number, t As Number\nFor i = 1 To 9\n  If i Mod 3 = 0 Then\n    t = t + "
                  "i\n  ElseIf i > 4 Then\n    t = t * 2\n  End If\nNext i\nDo While t > 100\n  t = "
                  "t / 3\nLoop\nFormula = t\n"));
}

}  // namespace

std::vector<Bytes> Seeds() {
  std::vector<Bytes> seeds = FormulaSeeds();
  AddShapeSeeds(seeds);
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool prepared = PrepareProcess({kUserFunctionManagerFile});
  // Both runs draw the same random numbers, and see the same today.
  static kit::FakeClock clock({.date = {2024, 2, 29}, .hour = 15});
  // ReadFormulaInput takes its choices from the first byte, so it needs at least one.
  if (size == 0) return 0;
  const FormulaInput input = ReadFormulaInput({data, size});
  kit::RunOnHostThread([&] { CompareCodes(input); });
  return 0;
}

}  // namespace dictdriver::fuzz
