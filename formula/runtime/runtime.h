#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formula/core/limits.h"
#include "formula/core/runtime_error.h"
#include "formula/core/scaled_number.h"
#include "formula/core/value.h"
#include "formula/core/variable_store.h"
#include "formula/runtime/local_variables.h"
#include "formula/runtime/random_generator.h"
#include "formula/runtime/run_inputs.h"
#include "tolib/result.h"

namespace dictdriver {

class FLCodeBlock;
class FLCodeReader;
class FLHostEnvironment;
class FLHostFormula;

// The machine that runs byte code: a stack of values, and the state of the run in progress.
//
// Whatever acts on a run answers whether the run goes on. False comes from RaiseError or ExitEarly, and is
// passed straight up. Operands are addressed by their depth below the top, which is 0.
class FLRuntime {
 public:
  explicit FLRuntime(FLHostEnvironment& environment);
  FLRuntime(const FLRuntime&) = delete;
  FLRuntime& operator=(const FLRuntime&) = delete;

  // See FLRuntimeFront.
  CSErrorCode Evaluate(FLHostFormula& formula, bool case_sensitive, const FLRunInputs& inputs = {});
  CSResult<bool> EvaluateCondition(FLHostFormula& formula, bool case_sensitive);
  CSResult<std::vector<FLValue>> RunCode(FLHostFormula* formula, const FLCodeBlock& code, bool case_sensitive,
                                         size_t result_count);

  // Replaces the arguments on top of the stack by the function's result.
  bool CallCustomFunction(size_t argument_count, FLHostFormula& function);

  // The run in progress.
  FLHostEnvironment& environment() const { return environment_; }
  FLHostFormula* formula() const { return frame_->formula; }
  bool case_sensitive() const { return run_->case_sensitive; }
  const FLRunInputs& inputs() const { return *run_->inputs; }
  FLRandomGenerator& random_generator() { return random_generator_; }
  // The holder of a Local variable of the code that is running.
  FLVariableHolder& local_variable(uint32_t slot) { return frame_->locals[slot]; }
  // Of the Global and Shared variables; asked of the host once in a run. Null when it has none.
  FLVariableValueStore* variable_values();

  // These three answer false.
  [[gnu::cold]] bool RaiseError(CSErrorCode code, TextView text = {});
  // For an error that a nested evaluation has already put on the thread's chain.
  bool PassOnError(CSErrorCode code);
  // Ends the run with a null result, and without an error.
  bool ExitEarly();

  FLValue& At(size_t depth) { return top_[-1 - static_cast<ptrdiff_t>(depth)]; }
  // The deepest first.
  std::span<FLValue> Top(size_t count) { return {top_ - count, count}; }
  // The slots keep their storage for the values that come next.
  void Pop(size_t count = 1) { top_ -= count; }

  // A new top slot, which the caller sets. Null, with the error raised, when the stack is full.
  FLValue* PushSlot() {
    if (top_ != stack_end()) [[likely]] {
      return top_++;
    }
    RaiseError(FLRuntimeError::kStackFull);
    return nullptr;
  }

  bool Push(FLValue value) { return PushWith<&FLValue::Take>(value); }
  bool PushCopy(const FLValue& value) { return PushWith<&FLValue::Assign>(value); }
  bool PushNumber(double scaled, FLValueTag tag = FLValueTag::kNumber) {
    return PushWith<&FLValue::SetNumber>(scaled, tag);
  }
  bool PushInteger(int32_t integer) { return PushWith<&FLValue::SetInteger>(integer); }
  bool PushBoolean(bool truth) { return PushWith<&FLValue::SetBoolean>(truth); }
  bool PushDate(DayNumber day) { return PushWith<&FLValue::SetDate>(day); }
  bool PushTime(SecondsOfDay seconds) { return PushWith<&FLValue::SetTime>(seconds); }
  bool PushDateTime(DateTimePair moment) { return PushWith<&FLValue::SetDateTime>(moment); }
  bool PushString(TextView text) { return PushWith<&FLValue::SetString>(text); }
  // Replaces the top `count` values, which must have those tags, by an array of them.
  bool BuildArray(FLValueTag element_tag, FLValueTag range_element_tag, size_t count);
  // Raises an error outside the years 1 to 9999.
  bool PushCheckedDate(int64_t day);

  // A value of the wrong kind reads as zero, false, null or empty. That records an error, which the run
  // reports when it ends, but does not stop it.
  double GetNumberArg(size_t depth) { return NumberOf(At(depth)); }
  double NumberOf(const FLValue& value) {
    return IsScaledTag(value.tag()) ? value.number() : ScaleToNumber(IntegerOf(value));
  }
  // Nothing, and no error, for a number that has a fraction or does not fit.
  std::optional<int32_t> GetIntegerArg(size_t depth);
  bool GetBooleanArg(size_t depth) { return BooleanOf(At(depth)); }
  bool BooleanOf(const FLValue& value) {
    return value.tag() == FLValueTag::kBoolean ? value.boolean() : RaiseTypeError();
  }
  DayNumber GetDateArg(size_t depth);     // of a Date or a DateTime
  SecondsOfDay GetTimeArg(size_t depth);  // of a Time or a DateTime
  DateTimePair GetDateTimeArg(size_t depth);
  TextView GetStringArg(size_t depth);  // valid until the slot is set again
  // Half away from zero, and the nearest that fits.
  int32_t ToRoundedInteger(const FLValue& value);

  // For a value of a kind that compiled code never puts there.
  bool RaiseTypeError() { return RaiseError(FLRuntimeError::kEvaluationFailed); }

 private:
  // One evaluation, with the custom functions that it calls.
  struct Run {
    bool case_sensitive = true;
    const FLRunInputs* inputs = nullptr;
    bool exited_early = false;
    CSErrorCode last_error = CSErrorCode::kOk;
    uint64_t loop_count = 0;
    uint32_t loop_limit = kDefaultLoopLimit;
    bool has_variable_values = false;  // whether the next is known
    FLVariableValueStore* variable_values = nullptr;
  };

  // The numbers that lent readers gave in one run for the first objects of the code, which the instructions
  // that keep them take again.
  struct KeptNumbers {
    static constexpr uint32_t kCount = 4;
    KeptNumbers() {}     // NOLINT: only the numbers that are marked are read
    uint32_t marks = 0;  // a bit for each number that is kept
    std::array<double, kCount> numbers;
  };

  // One formula or custom function within a run.
  struct Frame {
    FLHostFormula* formula = nullptr;
    FLValue* base = nullptr;
    size_t argument_count = 0;
    size_t result_count = 1;
    size_t nesting = 0;
    FLVariableHolder* locals = nullptr;  // as many as the code has
    KeptNumbers kept;
  };

  class NestedRun;

  FLValue* stack_end() { return stack_.data() + kFormulaStackSize; }
  template <auto Set, typename... Arguments>
  bool PushWith(Arguments&... arguments) {
    if (top_ != stack_end()) [[likely]] {
      (top_++->*Set)(arguments...);
      return true;
    }
    return RaiseError(FLRuntimeError::kStackFull);
  }
  int32_t IntegerOf(const FLValue& value);

  template <typename Action>
  bool CatchOutOfMemory(Action action);

  // These answer whether the code ran to its end. They let std::bad_alloc through to the caller, which has
  // CatchOutOfMemory turn it into the run's error.
  bool RunFormula(FLHostFormula& formula);
  bool Execute(const FLCodeBlock& code);
  bool Interpret(const FLCodeBlock& code);

  bool CheckFrame();
  bool CountLoopTest();
  bool BindParameters(FLCodeReader& code);
  bool StoreResult(FLValue& result, FLHostFormula& formula);
  bool StoreOtherResult(FLValue& result, FLHostFormula& formula);  // of any kind but a number

  FLHostEnvironment& environment_;
  std::vector<FLValue> stack_;  // never resized, so references to its slots last
  FLValue* top_;                // the first free slot
  Run* run_ = nullptr;          // owned by the call that is running it; null between runs
  Frame outside_;               // at level 0, so that a run finds its level without a test
  Frame* frame_ = &outside_;    // owned by the call that is running it
  FLValue spare_array_;         // trades storage with the slot in which an array is built
  FLLocalVariables locals_;
  FLRandomGenerator random_generator_;
};

}  // namespace dictdriver
