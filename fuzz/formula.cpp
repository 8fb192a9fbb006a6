// Any text can be offered as a formula, and one that compiles runs to a value of the type that was promised,
// on a thread with no more stack than a host gives. See formula_inputs.h for what an input holds.
#include "formula/core/compile_error.h"
#include "fuzz/formula_inputs.h"
#include "fuzz/fuzz_target.h"
#include "platform/contracts/user_functions.h"
#include "tests/kit/small_stack.h"

namespace dictdriver::fuzz {
namespace {

void CompileAndRun(const FormulaInput& input) {
  FormulaFuzzHost host(input);
  kit::TestFormula& formula = host.AddFormula("self", input.formula, input.syntax);
  formula.usage = input.usage;
  const CSErrorCode error = formula.Compile();
  Verify(error != FLCompileError::kCannotGenerateCode, "what the checker accepts can be generated");
  Verify(Failed(error) != formula.compiled, "a compile either fails or leaves its mark");
  if (Failed(error)) return;

  formula.text = FromUtf8(WithLoopLimit(input.formula, input.syntax));
  if (Failed(formula.Compile())) return;
  const FLValue result = host.Evaluate(formula).value;
  Verify(result.tag() == FLValueTag::kNone || result.type() == HostTypeToValueType(formula.type),
         "a result has the type that the compile reported");
}

}  // namespace

std::vector<Bytes> Seeds() { return FormulaSeeds(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool prepared = PrepareProcess({kUserFunctionManagerFile});
  if (size == 0) return 0;
  const FormulaInput input = ReadFormulaInput({data, size});
  kit::RunOnHostThread([&] { CompileAndRun(input); });
  return 0;
}

}  // namespace dictdriver::fuzz
