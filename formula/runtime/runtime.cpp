// Runs: how they start, nest and end.
#include "formula/runtime/runtime.h"

#include <algorithm>
#include <new>
#include <utility>

#include "formula/core/formula_error.h"
#include "formula/core/host_environment.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

constexpr FLRunInputs kNoInputs;

// `size` is in bytes, and counts a terminator.
void CutToSize(CString& text, uint32_t size) {
  // The maximum keeps a size of 0 or 1 from wrapping below zero, and both leave no room. A size of
  // 10 is five units, so four characters stay.
  const size_t room = std::max<size_t>(size / sizeof(char16_t), 1) - 1;
  text.resize(std::min(UpToNul(text).size(), room));
}

}  // namespace

// A run on top of whatever is in progress, which finds its values and its state as it left them.
class FLRuntime::NestedRun {
 public:
  // The members are declared in the order that lets the base and nesting be read before the
  // exchange replaces the frame. The run keeps only the address of the inputs, so they must
  // outlive it, as the static default does.
  NestedRun(FLRuntime& runtime, FLHostFormula* formula, bool case_sensitive,
            const FLRunInputs& inputs = kNoInputs)
      : runtime_(runtime),
        run_{.case_sensitive = case_sensitive, .inputs = &inputs},
        frame_{.formula = formula, .base = runtime.top_, .nesting = runtime.frame_->nesting + 1},
        outer_run_(std::exchange(runtime.run_, &run_)),
        outer_frame_(std::exchange(runtime.frame_, &frame_)) {}
  NestedRun(const NestedRun&) = delete;
  NestedRun& operator=(const NestedRun&) = delete;

  // Going back to the base drops whatever the run pushed, so its results and its error must be
  // copied out first. This holds for early returns too.
  ~NestedRun() {
    runtime_.top_ = frame_.base;
    runtime_.run_ = outer_run_;
    runtime_.frame_ = outer_frame_;
  }

  std::span<FLValue> values() const { return {frame_.base, runtime_.top_}; }

 private:
  FLRuntime& runtime_;
  Run run_;
  Frame frame_;
  Run* outer_run_;
  Frame* outer_frame_;
};

template <typename Action>
bool FLRuntime::CatchOutOfMemory(Action action) {
  try {
    return action();
  } catch (const std::bad_alloc&) {
    return RaiseError(CSErrorCode::kOutOfMemory);
  }
}

FLRuntime::FLRuntime(FLHostEnvironment& environment)
    : environment_(environment),
      stack_(kFormulaStackSize),
      top_(stack_.data()),
      locals_(environment.GetVariableAllowance()) {}

CSErrorCode FLRuntime::Evaluate(FLHostFormula& formula, bool case_sensitive, const FLRunInputs& inputs) {
  NestedRun run(*this, &formula, case_sensitive, inputs);
  CatchOutOfMemory([&] {
    const bool finished = RunFormula(formula);
    // A value left on the stack becomes the result; an empty stack or an early exit gives a null
    // one. A run that an error stopped leaves the result buffer alone here.
    if (finished && !run.values().empty()) return StoreResult(At(0), formula);
    if (finished || run_->exited_early) formula.SetResultBuffer(nullptr);
    return finished;
  });
  return run_->last_error;
}

CSResult<bool> FLRuntime::EvaluateCondition(FLHostFormula& formula, bool case_sensitive) {
  NestedRun run(*this, &formula, case_sensitive);
  const bool finished = CatchOutOfMemory([&] { return RunFormula(formula); });
  if (Failed(run_->last_error)) return run_->last_error;
  // Without an error, only a Boolean false on top or an early exit makes the condition false: no
  // value, or one of another kind, counts as true.
  return finished && (run.values().empty() || At(0).tag() != FLValueTag::kBoolean || At(0).boolean());
}

CSResult<std::vector<FLValue>> FLRuntime::RunCode(FLHostFormula* formula, const FLCodeBlock& code,
                                                  bool case_sensitive, size_t result_count) {
  NestedRun run(*this, formula, case_sensitive);
  frame_->result_count = result_count;
  std::vector<FLValue> results;
  CatchOutOfMemory([&] {
    if (!Execute(code)) return false;
    results.assign(run.values().begin(), run.values().end());
    return true;
  });
  // An early exit is no error, so it answers an empty vector.
  if (Failed(run_->last_error)) return run_->last_error;
  return results;
}

// The arguments become the bottom of the new frame without being copied: with 10 values on the
// stack and 3 arguments, the base is at index 7. The run stays the caller's, so both share its
// last error and its early exit flag.
bool FLRuntime::CallCustomFunction(size_t argument_count, FLHostFormula& function) {
  Frame frame{.formula = &function,
              .base = top_ - argument_count,
              .argument_count = argument_count,
              .nesting = frame_->nesting + 1};
  Frame* caller = std::exchange(frame_, &frame);
  // Memory running out is caught here, before it reaches the outer run, or frame_ would be left
  // pointing at a frame that is gone.
  const bool finished =
      CatchOutOfMemory([&] { return function.HasCode() && RunFormula(function) && CheckFrame(); });
  frame_ = caller;
  if (finished) return true;
  // The flag is cleared so that the caller fails with an error, rather than ending with a null
  // result as if it had exited early itself.
  if (std::exchange(run_->exited_early, false)) return RaiseError(FLRuntimeError::kEvaluationFailed);
  return RaiseError(FLRuntimeError::kCustomFunctionFailed, function.GetName());
}

bool FLRuntime::RaiseError(CSErrorCode code, TextView text) {
  // Byte code carries no places in the text.
  if (Failed(code)) run_->last_error = MakeFormulaError(code, frame_->formula, 0, 0, run_->last_error, text);
  return false;
}

bool FLRuntime::PassOnError(CSErrorCode code) {
  run_->last_error = code;
  return false;
}

bool FLRuntime::ExitEarly() {
  run_->exited_early = true;
  return false;
}

FLVariableValueStore* FLRuntime::variable_values() {
  // A host without a store gives null, so the flag, not the pointer, tells whether it has been
  // asked.
  if (!run_->has_variable_values) {
    run_->variable_values = environment_.GetVariableValueStore();
    run_->has_variable_values = true;
  }
  return run_->variable_values;
}

inline bool FLRuntime::RunFormula(FLHostFormula& formula) {
  // No code counts as a finished run that leaves no value: Evaluate then sets a null result, and
  // EvaluateCondition answers true.
  const FLCodeBlock* code = formula.GetCode();
  return !code || Execute(*code);
}

inline bool FLRuntime::Execute(const FLCodeBlock& code) {
  // Only a nested run is counted and measured: the outermost runs on what its caller has left.
  const bool nested = frame_->nesting > 1;
  if (nested && (frame_->nesting > kMaxNestedRuns || !HasStackRoom(kFormulaStackReserve))) {
    return RaiseError(FLRuntimeError::kStackFull);
  }
  // Every Local variable starts afresh in each run, and in each call of a custom function.
  frame_->locals = locals_.Open(frame_->nesting, code.locals());
  const bool finished = Interpret(code);
  if (code.has_local_text_collections()) [[unlikely]]
    locals_.Close(frame_->nesting, code.locals());
  if (finished) return true;
  // A run that stopped without a word must not pass for one that succeeded.
  if (!run_->exited_early && !Failed(run_->last_error)) RaiseError(FLRuntimeError::kEvaluationFailed);
  return false;
}

inline bool FLRuntime::StoreResult(FLValue& result, FLHostFormula& formula) {
  if (IsScaledTag(result.tag())) [[likely]] {
    formula.SetResultBuffer(&result);
    return true;
  }
  return StoreOtherResult(result, formula);
}

// An integer, a range and an array of ranges are refused. Any other array gives a null result, and
// a text is cut in its stack slot before the formula gets it.
[[gnu::noinline]] bool FLRuntime::StoreOtherResult(FLValue& result, FLHostFormula& formula) {
  const FLValueTag tag = result.tag();
  const bool is_array = tag == FLValueTag::kArray;
  if (tag == FLValueTag::kInteger || (is_array ? result.element_tag() : tag) == FLValueTag::kRange) {
    return RaiseTypeError();
  }
  if (tag == FLValueTag::kString) CutToSize(result.text(), formula.GetValueSize());
  formula.SetResultBuffer(is_array ? nullptr : &result);
  return true;
}

}  // namespace dictdriver
