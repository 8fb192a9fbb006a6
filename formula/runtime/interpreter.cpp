// Decodes the instructions. Control flow is done here, everything else in instructions/.
#include "formula/core/code_reader.h"
#include "formula/core/host_formula.h"
#include "formula/runtime/call.h"
#include "formula/runtime/instructions/alerts.h"
#include "formula/runtime/instructions/arithmetic.h"
#include "formula/runtime/instructions/collections.h"
#include "formula/runtime/instructions/comparisons.h"
#include "formula/runtime/instructions/conversions.h"
#include "formula/runtime/instructions/date_arithmetic.h"
#include "formula/runtime/instructions/host_values.h"
#include "formula/runtime/instructions/strings.h"
#include "formula/runtime/instructions/subscripts.h"
#include "formula/runtime/instructions/variables.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {
namespace {

// Where a For loop keeps its three values.
constexpr size_t kCounterDepth = 2;
constexpr size_t kLimitDepth = 1;
constexpr size_t kStepDepth = 0;

bool JumpUnless(bool condition, FLCodeReader& code) {
  const uint32_t target = code.ReadU32();
  if (!condition) code.JumpTo(target);
  return true;
}

bool PopCondition(FLRuntime& runtime) {
  const bool truth = runtime.GetBooleanArg(0);
  runtime.Pop();
  return truth;
}

bool ForLoopGoesOn(FLRuntime& runtime) {
  const double counter = runtime.GetNumberArg(kCounterDepth);
  const double limit = runtime.GetNumberArg(kLimitDepth);
  return runtime.GetNumberArg(kStepDepth) >= 0 ? counter <= limit : counter >= limit;
}

// From the variable rather than the counter, since the body may have assigned to it.
bool StepForLoop(FLRuntime& runtime, const FLVariableOperand& variable) {
  const double step = runtime.GetNumberArg(kStepDepth);
  if (!PushVariable(runtime, variable)) return false;
  const double next = runtime.GetNumberArg(0) + step;
  runtime.Pop();
  runtime.At(kCounterDepth).SetNumber(next);
  return StoreVariable(runtime, variable, runtime.At(kCounterDepth));
}

bool StoreTopValues(FLRuntime& runtime, FLCodeReader& code, size_t count) {
  for (; count > 0; --count) {
    if (!StoreVariable(runtime, code.ReadVariable(), runtime.At(0))) return false;
    runtime.Pop();
  }
  return true;
}

bool Call(FLRuntime& runtime, FLCodeReader& code) {
  return CallBuiltinFunction(runtime, {.id = static_cast<FLFunctionId>(code.ReadU16()),
                                       .argument_count = code.ReadU16(),
                                       .user_function_index = code.ReadU16(),
                                       .custom_function = code.ReadObject().object});
}

bool CompareWithConstant(FLRuntime& runtime, FLCodeReader& code) {
  const auto comparison = static_cast<FLOpcode>(code.ReadU8());
  return CompareTopWith(runtime, comparison, code.ReadConstant());
}

bool MakeArrayFromOperands(FLRuntime& runtime, FLCodeReader& code) {
  const auto type = static_cast<FLValueType>(code.ReadU16());
  return MakeArray(runtime, type, code.ReadU16());
}

}  // namespace

bool FLRuntime::CheckFrame() {
  return top_ - frame_->base == static_cast<ptrdiff_t>(frame_->result_count) || RaiseTypeError();
}

bool FLRuntime::CountLoopTest() {
  return ++run_->loop_count <= run_->loop_limit || RaiseError(FLRuntimeError::kLoopLimitExceeded);
}

bool FLRuntime::BindParameters(FLCodeReader& code) {
  const size_t parameters = code.ReadU16();
  const size_t defaults = code.ReadU16();
  const size_t passed = frame_->argument_count;
  // The caller may have been compiled against an earlier declaration.
  if (passed > parameters || parameters - passed > defaults) return RaiseTypeError();

  const size_t missing = parameters - passed;
  if (!StoreTopValues(*this, code, missing)) return false;
  Pop(defaults - missing);
  return StoreTopValues(*this, code, passed);
}

[[gnu::always_inline]] inline bool FLRuntime::Step(FLCodeReader& code) {
  using enum FLOpcode;
  using Operation = FLArithmetic;
  constexpr FLValueTag kNumber = FLValueTag::kNumber;
  constexpr FLValueTag kCurrency = FLValueTag::kCurrency;

  switch (const FLOpcode opcode = code.ReadOpcode()) {
    case kPushNumber: return PushNumber(code.ReadF64());
    case kPushCurrency: return PushNumber(code.ReadF64(), kCurrency);
    case kPushInteger: return PushInteger(code.ReadI32());
    case kPushBoolean: return PushBoolean(code.ReadU8() != 0);
    case kPushDate: return PushDate(code.ReadI32());
    case kPushTime: return PushTime(code.ReadI32());
    case kPushDateTime: return PushDateTime(code.ReadDateTime());
    case kPushConstant: return PushCopy(code.ReadConstant());

    case kPushVariable: return PushVariable(*this, code.ReadVariable());
    case kStoreVariable: return StoreVariable(*this, code.ReadVariable(), At(0));
    case kStoreElement: return AssignArrayElement(*this, code.ReadVariable());
    case kReDim: return ReDimVariable(*this, code.ReadVariable());
    case kReDimPreserve: return ReDimPreserveVariable(*this, code.ReadVariable());

    case kPreviousValue: return PushObjectValue(*this, code.ReadObject(), FLRecord::kPrevious);
    case kCurrentValue: return PushObjectValue(*this, code.ReadObject(), FLRecord::kCurrent);
    case kNextValue: return PushObjectValue(*this, code.ReadObject(), FLRecord::kNext);
    case kPreviousIsNull: return PushObjectIsNull(*this, code.ReadObject(), FLRecord::kPrevious);
    case kIsNull: return PushObjectIsNull(*this, code.ReadObject(), FLRecord::kCurrent);
    case kNextIsNull: return PushObjectIsNull(*this, code.ReadObject(), FLRecord::kNext);
    case kEvaluateAfter: code.ReadObject(); return PushNumber(0);

    case kIsAlertEnabled: return PushBoolean(code.ReadAlert().IsEnabled());
    case kIsAlertTriggered: return PushAlertIsTriggered(*this, code.ReadAlert());
    case kAlertMessage: return PushAlertMessage(*this, code.ReadAlert());

    case kValueToRange: return ConvertToRange(*this);
    case kArrayToRangeArray: return ConvertToRangeArray(*this);
    case kNumberToCurrency: return ConvertToCurrency(*this, FLValueType::kNumber);
    case kNumberRangeToCurrency: return ConvertToCurrency(*this, FLValueType::kNumberRange);
    case kNumberArrayToCurrency: return ConvertToCurrency(*this, FLValueType::kNumberArray);
    case kNumberRangeArrayToCurrency: return ConvertToCurrency(*this, FLValueType::kNumberRangeArray);
    case kDateToDayStart: return ConvertToDateTime(*this, FLValueType::kDate);
    case kDateToDayEnd: return ConvertToDayEnd(*this);
    case kDateRangeToDateTime: return ConvertToDateTime(*this, FLValueType::kDateRange);
    case kDateArrayToDateTime: return ConvertToDateTime(*this, FLValueType::kDateArray);
    case kDateRangeArrayToDateTime: return ConvertToDateTime(*this, FLValueType::kDateRangeArray);

    case kNegateNumber: return SignOperation(*this, FLSignOperation::kNegate, kNumber);
    case kNegateCurrency: return SignOperation(*this, FLSignOperation::kNegate, kCurrency);
    case kAddNumber: return Arithmetic(*this, Operation::kAdd, kNumber);
    case kAddCurrency: return Arithmetic(*this, Operation::kAdd, kCurrency);
    case kSubtractNumber: return Arithmetic(*this, Operation::kSubtract, kNumber);
    case kSubtractCurrency: return Arithmetic(*this, Operation::kSubtract, kCurrency);
    case kMultiplyNumber: return Arithmetic(*this, Operation::kMultiply, kNumber);
    case kMultiplyCurrency: return Arithmetic(*this, Operation::kMultiply, kCurrency);
    case kDivideNumber:
    case kDivideCurrencies: return Arithmetic(*this, Operation::kDivide, kNumber);
    case kDivideCurrencyByNumber: return Arithmetic(*this, Operation::kDivide, kCurrency);
    case kIntegerDivideNumber:
    case kIntegerDivideCurrencies: return Arithmetic(*this, Operation::kIntegerDivide, kNumber);
    case kIntegerDivideCurrencyByNumber: return Arithmetic(*this, Operation::kIntegerDivide, kCurrency);
    case kModuloNumber: return Arithmetic(*this, Operation::kModulo, kNumber);
    case kModuloCurrencies:
    case kModuloCurrencyByNumber: return Arithmetic(*this, Operation::kModulo, kCurrency);
    case kPercentNumber:
    case kPercentCurrency: return Arithmetic(*this, Operation::kPercent, kNumber);
    case kPower: return Arithmetic(*this, Operation::kPower, kNumber);

    case kAddDateDays: return ShiftDate(*this, FLShift::kForward);
    case kSubtractDateDays: return ShiftDate(*this, FLShift::kBack);
    case kAddTimeSeconds: return ShiftTime(*this, FLShift::kForward);
    case kSubtractTimeSeconds: return ShiftTime(*this, FLShift::kBack);
    case kAddDateTimeDays: return ShiftDateTime(*this, FLShift::kForward);
    case kSubtractDateTimeDays: return ShiftDateTime(*this, FLShift::kBack);
    case kAddDateAndTime: return JoinDateAndTime(*this);
    case kSubtractDates: return SubtractDates(*this);
    case kSubtractTimes: return SubtractTimes(*this);
    case kSubtractDateTimes: return SubtractDateTimes(*this);

    case kConcatenateStrings: return ConcatenateStrings(*this);
    case kConcatenateAsText: return ConcatenateAsText(*this);
    case kConcatenateArrays: return ConcatenateArrays(*this);
    case kMakeRange: return MakeRangeFromOperands(*this, code.ReadFlags());
    case kMakeArray: return MakeArrayFromOperands(*this, code);

    case kStringElement: return SubscriptString(*this, FLSubscript::kPosition);
    case kStringSlice: return SubscriptString(*this, FLSubscript::kRange);
    case kArrayElement: return SubscriptArray(*this, FLSubscript::kPosition);
    case kArraySlice: return SubscriptArray(*this, FLSubscript::kRange);
    case kStringVariableElement: return SubscriptString(*this, code.ReadVariable(), FLSubscript::kPosition);
    case kStringVariableSlice: return SubscriptString(*this, code.ReadVariable(), FLSubscript::kRange);
    case kArrayVariableElement: return SubscriptArray(*this, code.ReadVariable(), FLSubscript::kPosition);
    case kArrayVariableSlice: return SubscriptArray(*this, code.ReadVariable(), FLSubscript::kRange);

    case kCompareWithConstant: return CompareWithConstant(*this, code);
    case kNot: return NotTop(*this);
    case kCall: return Call(*this, code);
    case kBindParameters: return BindParameters(code);

    case kEnd: code.JumpToEnd(); return CheckFrame();
    case kDiscard: Pop(); return true;
    case kPop: Pop(code.ReadU8()); return true;
    case kJump:
    case kLoopJump: code.JumpTo(code.ReadU32()); return true;
    case kJumpIfFalse: return JumpUnless(PopCondition(*this), code);
    case kLoopTest: return CountLoopTest() && JumpUnless(PopCondition(*this), code);
    case kForTest: return CountLoopTest() && JumpUnless(ForLoopGoesOn(*this), code);
    case kForStep: return StepForLoop(*this, code.ReadVariable());
    case kSetLoopLimit: run_->loop_limit = code.ReadU32(); return PushBoolean(true);

    // The comparisons, and the bytes that are no opcode.
    default: return CompareTop(*this, opcode);
  }
}

bool FLRuntime::Interpret(const FLCodeBlock& code) {
  for (FLCodeReader reader(code); !reader.AtEnd();) {
    if (!Step(reader)) return false;
  }
  return true;
}

}  // namespace dictdriver
