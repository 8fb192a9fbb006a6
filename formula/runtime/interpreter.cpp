// Decodes the instructions. Control flow is done here, everything else in instructions/.
//
// The loop keeps the program counter and the stack top in registers of its own, and does the instructions of
// loops and of plain arithmetic itself. The others run out of line, on the runtime's top_.
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "formula/core/code_reader.h"
#include "formula/core/host_data.h"
#include "formula/core/host_formula.h"
#include "formula/core/scaled_number.h"
#include "formula/runtime/call.h"
#include "formula/runtime/comparison.h"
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

#ifdef DICTDRIVER_INTERPRETER_OFFSET
// Moves the code below by this many bytes, for measuring the interpreter at other addresses.
[[gnu::used, gnu::noinline]] void CodeBeforeTheInterpreter() {
  asm volatile(".skip %c0, 0xcc" : : "i"(DICTDRIVER_INTERPRETER_OFFSET));
}
#endif

// Where a For loop keeps its three values.
constexpr size_t kCounterDepth = 2;
constexpr size_t kLimitDepth = 1;
constexpr size_t kStepDepth = 0;

// The value at `depth` below a top of the interpreter's own, as FLRuntime::At finds it below top_.
[[gnu::always_inline]] inline FLValue& Below(FLValue* top, size_t depth) {
  return top[-1 - static_cast<ptrdiff_t>(depth)];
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

bool MakeArrayFromOperands(FLRuntime& runtime, FLCodeReader& code) {
  const auto type = static_cast<FLValueType>(code.ReadU16());
  return MakeArray(runtime, type, code.ReadU16());
}

// Lends a reader of its own to an instruction that reads its operands out of line, and follows where it ends,
// so that the program counter itself never needs an address.
template <typename Instruction>
[[gnu::always_inline]] inline bool WithOperands(const FLCodeBlock& block, FLCodeReader& code,
                                                Instruction instruction) {
  FLCodeReader operands(block, code.offset());
  const bool goes_on = instruction(operands);
  code.JumpTo(operands.offset());
  return goes_on;
}

// The value of a Local variable if it is one that the loop copies itself: a simple value without storage.
[[gnu::always_inline]] inline FLValue* PlainLocalValue(FLVariableHolder* locals, uint32_t variable) {
  if (!IsLocalVariableOperand(variable)) return nullptr;
  FLValue* value = locals[variable].GetData();
  return value && value->tag() < FLValueTag::kString ? value : nullptr;
}

// The comparison, and kNot after it.
[[gnu::always_inline]] inline bool Passes(double a, FLNumberTest test, double b) {
  using enum FLNumberTest;
  switch (test) {
    case kEqual: return CompareNumbers(a, FLCompareOp::kEqual, b);
    case kLess: return CompareNumbers(a, FLCompareOp::kLess, b);
    case kGreater: return CompareNumbers(a, FLCompareOp::kGreater, b);
    case kNotEqual: return !CompareNumbers(a, FLCompareOp::kEqual, b);
    case kNotLess: return !CompareNumbers(a, FLCompareOp::kLess, b);
    case kNotGreater: return !CompareNumbers(a, FLCompareOp::kGreater, b);
  }
  return false;
}

// The instructions that have a handler of their own in FLRuntime::Interpret, at the label handle_<name>;
// every other byte goes to handle_others. The order is free. A handler left out of the list leaves its label
// unused, which the build rejects.
// clang-format off
#define DICTDRIVER_OWN_HANDLERS(X) \
  X(kPushNumber) X(kPushCurrency) X(kPushInteger) X(kPushBoolean) X(kPushDate) X(kPushTime) \
  X(kPushDateTime) X(kPushConstant) X(kPushVariable) X(kStoreVariable) X(kPopIntoVariable) \
  X(kAssignConstant) X(kStoreElement) X(kReDim) X(kReDimPreserve) X(kPreviousValue) X(kCurrentValue) \
  X(kCurrentNumberValue) X(kKeptCurrentValue) X(kMultiplyVariableField) X(kMultiplyNumberField) \
  X(kMultiplyVariableKeptField) X(kMultiplyNumberKeptField) X(kNextValue) X(kPreviousIsNull) X(kIsNull) \
  X(kNextIsNull) X(kEvaluateAfter) X(kIsAlertEnabled) X(kIsAlertTriggered) X(kAlertMessage) \
  X(kValueToRange) X(kArrayToRangeArray) X(kNumberToCurrency) X(kNumberRangeToCurrency) \
  X(kNumberArrayToCurrency) X(kNumberRangeArrayToCurrency) X(kDateToDayStart) X(kDateToDayEnd) \
  X(kDateRangeToDateTime) X(kDateArrayToDateTime) X(kDateRangeArrayToDateTime) X(kNegateNumber) \
  X(kNegateCurrency) X(kAddNumber) X(kAddCurrency) X(kSubtractNumber) X(kSubtractCurrency) \
  X(kMultiplyNumber) X(kMultiplyCurrency) X(kAddNumberLiteral) X(kSubtractNumberLiteral) \
  X(kMultiplyNumberLiteral) X(kDivideNumberLiteral) X(kModuloNumberLiteral) X(kAddNumberVariable) \
  X(kSubtractNumberVariable) X(kMultiplyNumberVariable) X(kDivideNumberVariable) X(kAddVariableLiteral) \
  X(kSubtractVariableLiteral) X(kMultiplyVariableLiteral) X(kDivideVariableLiteral) \
  X(kModuloVariableLiteral) X(kAddVariables) X(kSubtractVariables) X(kMultiplyVariables) \
  X(kDivideVariables) X(kAddNumberInto) X(kSubtractNumberInto) X(kMultiplyNumberInto) X(kAddNumberIntoLeft) \
  X(kSubtractNumberIntoLeft) X(kMultiplyNumberIntoLeft) X(kAddLiteralInto) X(kSubtractLiteralInto) \
  X(kMultiplyLiteralInto) X(kAddVariableInto) X(kSubtractVariableInto) X(kMultiplyVariableInto) \
  X(kDivideNumber) X(kDivideCurrencies) X(kDivideCurrencyByNumber) X(kIntegerDivideNumber) \
  X(kIntegerDivideCurrencies) X(kIntegerDivideCurrencyByNumber) X(kModuloNumber) X(kModuloCurrencies) \
  X(kModuloCurrencyByNumber) X(kPercentNumber) X(kPercentCurrency) X(kPower) X(kAddDateDays) \
  X(kSubtractDateDays) X(kAddTimeSeconds) X(kSubtractTimeSeconds) X(kAddDateTimeDays) \
  X(kSubtractDateTimeDays) X(kAddDateAndTime) X(kSubtractDates) X(kSubtractTimes) X(kSubtractDateTimes) \
  X(kConcatenateStrings) X(kConcatenateAsText) X(kConcatenateArrays) X(kMakeRange) X(kMakeArray) \
  X(kStringElement) X(kStringSlice) X(kArrayElement) X(kArraySlice) X(kStringVariableElement) \
  X(kStringVariableSlice) X(kArrayVariableElement) X(kArrayConstantElement) X(kArrayVariableSlice) \
  X(kEqualNumber) X(kEqualCurrency) X(kLessNumber) X(kLessCurrency) X(kGreaterNumber) X(kGreaterCurrency) \
  X(kNot) X(kCall) X(kBindParameters) X(kEnd) X(kDiscard) X(kPop) X(kJump) X(kLoopJump) X(kJumpIfFalse) \
  X(kLoopTest) X(kForTest) X(kJumpUnlessNumbers) X(kJumpUnlessNumberLiteral) X(kJumpUnlessVariableModulo) \
  X(kJumpUnlessVariableLiteral) X(kLoopTestVariableLiteral) X(kLoopTestNumbers) X(kLoopTestNumberLiteral) \
  X(kForStep) X(kForNext) X(kSetLoopLimit) X(kCompareWithConstant) X(kJumpUnlessConstant) X(kLastByte)
// clang-format on
#define DICTDRIVER_LABEL_OF(name) &&handle_##name,

constexpr size_t kByteCount = 256;

// Where each byte's handler stands in the labels of FLRuntime::Interpret: that of the others first, then one
// for each name of the list, in its order.
constexpr std::array<uint8_t, kByteCount> kHandlerOf = [] {
#define DICTDRIVER_OPCODE_OF(name) FLOpcode::name,
  constexpr FLOpcode kOwnHandlers[] = {DICTDRIVER_OWN_HANDLERS(DICTDRIVER_OPCODE_OF)};
#undef DICTDRIVER_OPCODE_OF
  static_assert(std::size(kOwnHandlers) < kByteCount);
  std::array<uint8_t, kByteCount> of{};
  for (size_t i = 0; i < std::size(kOwnHandlers); ++i) {
    of[static_cast<uint8_t>(kOwnHandlers[i])] = static_cast<uint8_t>(i + 1);
  }
  return of;
}();

template <size_t kLabelCount>
std::array<const void*, kByteCount> JoinTargets(const void* const (&labels)[kLabelCount]) {
  std::array<const void*, kByteCount> targets{};
  for (size_t byte = 0; byte < kByteCount; ++byte) targets[byte] = labels[kHandlerOf[byte]];
  return targets;
}

}  // namespace

bool FLRuntime::CheckFrame() {
  return top_ - frame_->base == static_cast<ptrdiff_t>(frame_->result_count) || RaiseTypeError();
}

// Only the loop below counts, and it keeps the count inline.
[[gnu::always_inline]] inline bool FLRuntime::CountLoopTest() {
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

// Labels as values and computed gotos are extensions that both g++ and clang have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
bool FLRuntime::Interpret(const FLCodeBlock& block) {
  using enum FLOpcode;
  using Operation = FLArithmetic;
  constexpr FLValueTag kNumber = FLValueTag::kNumber;
  constexpr FLValueTag kCurrency = FLValueTag::kCurrency;

  FLCodeReader code(block);
  FLValue* top = top_;
  FLValue* const end = stack_end();
  FLVariableHolder* const locals = frame_->locals;

  // The helpers below must be inlined, or `top` and `code` would need addresses of their own.
  const auto stop = [&]() __attribute__((always_inline)) {
    top_ = top;
    return false;
  };
  // Whether there is room for one more value; raises the error if not.
  const auto has_room = [&]() __attribute__((always_inline)) {
    return top != end || RaiseError(FLRuntimeError::kStackFull);
  };
  const auto arithmetic = [&](Operation operation, FLValueTag result_tag) __attribute__((always_inline)) {
    FLValue& left = top[-2];
    const FLValue& right = top[-1];
    --top;
    // Two numbers, as nearly always: nothing to convert, and no error to record.
    if (IsScaledTag(left.tag()) && IsScaledTag(right.tag())) [[likely]] {
      return Combine(*this, left, left.number(), operation, right.number(), result_tag);
    }
    const double a = NumberOf(left);
    const double b = NumberOf(right);
    return Combine(*this, left, a, operation, b, result_tag);
  };
  // The same, with a literal that stands in for a kPushNumber of the right operand.
  const auto arithmetic_with_literal = [&](Operation operation) __attribute__((always_inline)) {
    FLValue& left = top[-1];
    const double b = code.ReadF64();
    if (IsScaledTag(left.tag())) [[likely]] {
      return Combine(*this, left, left.number(), operation, b, kNumber);
    }
    return Combine(*this, left, NumberOf(left), operation, b, kNumber);
  };
  // The same, with a variable that stands in for a kPushVariable of the right operand. A value that is not a
  // plain number in a slot is pushed, for the operation to run on the stack.
  const auto arithmetic_with_variable = [&](Operation operation) __attribute__((always_inline)) {
    const uint32_t variable = code.ReadU32();
    FLValue& left = top[-1];
    const FLValue* right = PlainLocalValue(locals, variable);
    if (right && top != end && IsScaledTag(right->tag()) && IsScaledTag(left.tag())) [[likely]] {
      return Combine(*this, left, left.number(), operation, right->number(), kNumber);
    }
    top_ = top;
    const bool goes_on =
        PushVariable(*this, block.variable(variable)) && Arithmetic(*this, operation, kNumber);
    top = top_;
    return goes_on;
  };
  // kModuloNumberLiteral, from its test for room.
  const auto modulo_with_literal = [&]() __attribute__((always_inline)) {
    if (!has_room()) return false;
    FLValue& left = top[-1];
    return ModuloByWhole(*this, left, NumberOf(left), code.ReadF64(), kNumber);
  };
  // kPushVariable. A value that is not a plain one in a slot is pushed out of line.
  const auto push_variable = [&](uint32_t variable) __attribute__((always_inline)) {
    if (const FLValue* value = PlainLocalValue(locals, variable); value && top != end) [[likely]] {
      top++->Assign(*value);
      return true;
    }
    top_ = top;
    const bool goes_on = PushVariable(*this, block.variable(variable));
    top = top_;
    return goes_on;
  };
  // kPopIntoVariable. A value that does not fit the slot as it is is stored out of line.
  const auto pop_into_variable = [&](uint32_t variable) __attribute__((always_inline)) {
    if (FLValue* last = PlainLocalValue(locals, variable); last && last->tag() == top[-1].tag()) {
      last->Assign(*--top);
      return true;
    }
    top_ = top;
    if (!StoreVariable(*this, block.variable(variable), top[-1])) return false;
    Pop();
    top = top_;
    return true;
  };
  // kCompareWithConstant. A number in numbers or in ranges of numbers, as an in or a case of a select tests
  // it, is sought as the general comparison seeks it, without its questions about the operation.
  const auto compare_with_constant = [&]() __attribute__((always_inline)) {
    const auto comparison = static_cast<FLOpcode>(code.ReadU8());
    const FLValue& right = code.ReadConstant();
    if (IsScaledTag(top[-1].tag())) {
      std::optional<bool> in;
      if (comparison == kInNumberRangeArray || comparison == kInCurrencyRangeArray) {
        in = CompareValueInRanges(top[-1], right, run_->case_sensitive);
      } else if (comparison == kInNumberArray || comparison == kInCurrencyArray) {
        in = CompareValueWithArray(top[-1], FLCompareOp::kEqual, right, run_->case_sensitive);
      }
      if (in) {
        top[-1].SetBoolean(*in);
        return true;
      }
    }
    top_ = top;
    const bool goes_on = CompareTopWith(*this, comparison, right);
    top = top_;
    return goes_on;
  };
  // A field's current value as kCurrentValue reads it. A field of numbers or of whole numbers that has a
  // reader which this host lent answers the number that it gives, or with kKeeps the one it gave before in
  // this run; any other value is pushed out of line, on top_, as that reader or the host gave it, and
  // `goes_on` is what the push answered. The reader may run another formula, on the stack above top_.
  constexpr std::true_type kKeeps;
  constexpr std::false_type kRereads;
  const auto keep = [&](uint32_t object, double number) __attribute__((always_inline)) {
    KeptNumbers& kept = frame_->kept;
    if (object < KeptNumbers::kCount) {
      kept.numbers[object] = number;
      kept.marks |= 1U << object;
    }
  };
  const auto read_number = [&](uint32_t object, bool& goes_on, auto keeps) __attribute__((always_inline))
                               ->std::optional<double> {
    const KeptNumbers& kept = frame_->kept;
    if constexpr (keeps) {
      if (object < KeptNumbers::kCount && (kept.marks >> object & 1) != 0) return kept.numbers[object];
    }
    top_ = top;
    const FLObjectOperand& operand = block.object(object);
    FLHostEnvironment& host = environment();
    if (!operand.read_current || operand.reader_host != host.serial()) {
      goes_on = PushObjectValue(*this, operand, FLRecord::kCurrent);
      return std::nullopt;
    }
    FLHostData data;
    const CSErrorCode error = operand.read_current(host, *operand.object, data);
    if (const double* number = std::get_if<double>(&data);
        number && !Failed(error) && operand.type == DB_TYPE_NUMBER) [[likely]] {
      if constexpr (keeps) keep(object, *number);
      return *number;
    }
    // As PushHostValue converts it.
    if (const int64_t* whole = std::get_if<int64_t>(&data);
        whole && !Failed(error) && IsWholeNumberType(operand.type)) {
      const double number = ScaleToNumber(static_cast<double>(*whole));
      if constexpr (keeps) keep(object, number);
      return number;
    }
    goes_on = PushReadValue(*this, operand.type, data, error);
    return std::nullopt;
  };
  // What an instruction that reads a field did: its work here, after which the run goes on; or it stopped the
  // run; or it left its value on top_, out of line, and `goes_on` is whether the run goes on.
  enum class FieldStep : uint8_t { kDone, kStopped, kOnTop };
  // kCurrentNumberValue, with the field's number pushed here.
  const auto push_field = [&](auto keeps, bool& goes_on) __attribute__((always_inline)) {
    const std::optional<double> number = read_number(code.ReadU32(), goes_on, keeps);
    if (!number) return FieldStep::kOnTop;
    if (!has_room()) return FieldStep::kStopped;
    top++->SetNumber(*number);
    return FieldStep::kDone;
  };
  // kMultiplyNumberField. A number that the field gives multiplies the left operand in place; any other value
  // is multiplied on the stack, out of line.
  const auto multiply_by_field = [&](auto keeps, bool& goes_on) __attribute__((always_inline)) {
    const std::optional<double> number = read_number(code.ReadU32(), goes_on, keeps);
    if (!number) {
      goes_on = goes_on && Arithmetic(*this, Operation::kMultiply, kNumber);
      return FieldStep::kOnTop;
    }
    if (!has_room()) return FieldStep::kStopped;
    FLValue& left = top[-1];
    Combine(*this, left, IsScaledTag(left.tag()) ? left.number() : NumberOf(left), Operation::kMultiply,
            *number, kNumber);
    return FieldStep::kDone;
  };
  // Of the left operand, which an instruction with two inline operands reads first.
  const auto push_left = [&]() __attribute__((always_inline)) { return push_variable(code.ReadU32()); };
  const auto compare_numbers = [&](FLCompareOp operation) __attribute__((always_inline)) {
    const double a = NumberOf(top[-2]);
    const double b = NumberOf(top[-1]);
    --top;
    top[-1].SetBoolean(CompareNumbers(a, operation, b));
  };
  const auto jump_unless = [&](bool condition) __attribute__((always_inline)) {
    const uint32_t target = code.ReadU32();
    if (!condition) code.JumpTo(target);
  };
  const auto pop_condition = [&]() __attribute__((always_inline)) { return BooleanOf(*--top); };
  // Of two numbers, or of one and a literal.
  const auto pop_test = [&]() __attribute__((always_inline)) {
    const FLNumberTest test = code.ReadTest();
    const double a = NumberOf(top[-2]);
    const double b = NumberOf(top[-1]);
    top -= 2;
    return Passes(a, test, b);
  };
  const auto pop_test_with_literal = [&]() __attribute__((always_inline)) {
    const FLNumberTest test = code.ReadTest();
    const double a = NumberOf(top[-1]);
    --top;
    return Passes(a, test, code.ReadF64());
  };
  // Of the counter, the limit and the step, which kForTest leaves on the stack.
  const auto for_loop_goes_on = [&]() __attribute__((always_inline)) {
    const double counter = NumberOf(Below(top, kCounterDepth));
    const double limit = NumberOf(Below(top, kLimitDepth));
    return NumberOf(Below(top, kStepDepth)) >= 0 ? counter <= limit : counter >= limit;
  };

  // kAddNumberIntoLeft and the like: whether the run goes on. The left operand that was pushed is still the
  // variable's value unless the right operand's code stored another there. Taken from the variable, it keeps
  // the stack out of the chain from one update to the next.
  const auto into_left = [&](Operation operation) __attribute__((always_inline)) {
    const uint32_t variable = code.ReadU32();
    FLValue* const slot = PlainLocalValue(locals, variable);
    const FLValue& left = top[-2];
    const FLValue& right = top[-1];
    if (slot && slot->tag() == kNumber && left.tag() == kNumber && IsScaledTag(right.tag()) &&
        std::bit_cast<uint64_t>(slot->number()) == std::bit_cast<uint64_t>(left.number())) [[likely]] {
      Combine(*this, *slot, slot->number(), operation, right.number(), kNumber);
      top -= 2;
      return true;
    }
    arithmetic(operation, kNumber);
    return pop_into_variable(variable);
  };
  // kAddLiteralInto and the like.
  const auto literal_into = [&](Operation operation) __attribute__((always_inline)) {
    const uint32_t variable = code.ReadU32();
    if (!push_variable(variable) || !has_room()) return false;
    arithmetic_with_literal(operation);
    return pop_into_variable(variable);
  };
  // kAddVariableInto and the like.
  const auto variable_into = [&](Operation operation) __attribute__((always_inline)) {
    const uint32_t variable = code.ReadU32();
    return push_variable(variable) && arithmetic_with_variable(operation) && pop_into_variable(variable);
  };

  // Each instruction's handler decodes the next one itself, so that every dispatch has a jump of its own,
  // and none shares a sequence that the layout of the function could place badly. The handlers that end in
  // `goto next` keep to `top`; those that end in `goto on_top` find the stack in top_.
  static const void* const kLabels[] = {&&handle_others, DICTDRIVER_OWN_HANDLERS(DICTDRIVER_LABEL_OF)};
  static const std::array<const void*, kByteCount> kTargets = JoinTargets(kLabels);
  FLOpcode opcode;
  bool goes_on;

next:
  top_ = top;
  goes_on = true;
  opcode = code.ReadOpcode();
  goto* kTargets[static_cast<uint8_t>(opcode)];

handle_kPushNumber:
handle_kPushCurrency:
  if (!has_room()) return stop();
  top++->SetNumber(code.ReadF64(), opcode == kPushNumber ? kNumber : kCurrency);
  goto next;
handle_kPushInteger:
  if (!has_room()) return stop();
  top++->SetInteger(code.ReadI32());
  goto next;
handle_kPushBoolean:
  if (!has_room()) return stop();
  top++->SetBoolean(code.ReadU8() != 0);
  goto next;
handle_kPushDate:
  if (!has_room()) return stop();
  top++->SetDate(code.ReadI32());
  goto next;
handle_kPushTime:
  if (!has_room()) return stop();
  top++->SetTime(code.ReadI32());
  goto next;
handle_kPushDateTime:
  if (!has_room()) return stop();
  top++->SetDateTime(code.ReadDateTime());
  goto next;
handle_kPushConstant:
  goes_on = PushCopy(code.ReadConstant());
  goto on_top;

handle_kPushVariable:
  if (!push_variable(code.ReadU32())) return stop();
  goto next;
handle_kStoreVariable : {
  const uint32_t variable = code.ReadU32();
  // A variable keeps its type, so a value like the last one fits.
  if (FLValue* last = PlainLocalValue(locals, variable); last && last->tag() == top[-1].tag()) {
    last->Assign(top[-1]);
    goto next;
  }
  goes_on = StoreVariable(*this, block.variable(variable), top[-1]);
  goto on_top;
}
handle_kPopIntoVariable:
  if (!pop_into_variable(code.ReadU32())) return stop();
  goto next;
handle_kAssignConstant : {
  const FLVariableOperand& variable = block.variable(code.ReadU32());
  goes_on = has_room() && StoreVariable(*this, variable, code.ReadConstant());
  goto on_top;
}
handle_kStoreElement:
  goes_on = AssignArrayElement(*this, code.ReadVariable());
  goto on_top;
handle_kReDim:
  goes_on = ReDimVariable(*this, code.ReadVariable());
  goto on_top;
handle_kReDimPreserve:
  goes_on = ReDimPreserveVariable(*this, code.ReadVariable());
  goto on_top;

handle_kPreviousValue:
  goes_on = PushObjectValue(*this, code.ReadObject(), FLRecord::kPrevious);
  goto on_top;
handle_kCurrentValue:
  goes_on = PushObjectValue(*this, code.ReadObject(), FLRecord::kCurrent);
  goto on_top;
handle_kCurrentNumberValue:
  switch (push_field(kRereads, goes_on)) {
    case FieldStep::kDone: goto next;
    case FieldStep::kStopped: return stop();
    case FieldStep::kOnTop: goto on_top;
  }
handle_kKeptCurrentValue:
  switch (push_field(kKeeps, goes_on)) {
    case FieldStep::kDone: goto next;
    case FieldStep::kStopped: return stop();
    case FieldStep::kOnTop: goto on_top;
  }
handle_kMultiplyVariableField:
  if (!push_left()) return stop();
handle_kMultiplyNumberField:
  switch (multiply_by_field(kRereads, goes_on)) {
    case FieldStep::kDone: goto next;
    case FieldStep::kStopped: return stop();
    case FieldStep::kOnTop: goto on_top;
  }
handle_kMultiplyVariableKeptField:
  if (!push_left()) return stop();
handle_kMultiplyNumberKeptField:
  switch (multiply_by_field(kKeeps, goes_on)) {
    case FieldStep::kDone: goto next;
    case FieldStep::kStopped: return stop();
    case FieldStep::kOnTop: goto on_top;
  }
handle_kNextValue:
  goes_on = PushObjectValue(*this, code.ReadObject(), FLRecord::kNext);
  goto on_top;
handle_kPreviousIsNull:
  goes_on = PushObjectIsNull(*this, code.ReadObject(), FLRecord::kPrevious);
  goto on_top;
handle_kIsNull:
  goes_on = PushObjectIsNull(*this, code.ReadObject(), FLRecord::kCurrent);
  goto on_top;
handle_kNextIsNull:
  goes_on = PushObjectIsNull(*this, code.ReadObject(), FLRecord::kNext);
  goto on_top;
handle_kEvaluateAfter:
  code.ReadObject();
  goes_on = PushNumber(0);
  goto on_top;

handle_kIsAlertEnabled:
  goes_on = PushBoolean(code.ReadAlert().IsEnabled());
  goto on_top;
handle_kIsAlertTriggered:
  goes_on = PushAlertIsTriggered(*this, code.ReadAlert());
  goto on_top;
handle_kAlertMessage:
  goes_on = PushAlertMessage(*this, code.ReadAlert());
  goto on_top;

handle_kValueToRange:
  goes_on = ConvertToRange(*this);
  goto on_top;
handle_kArrayToRangeArray:
  goes_on = ConvertToRangeArray(*this);
  goto on_top;
handle_kNumberToCurrency:
  goes_on = ConvertToCurrency(*this, FLValueType::kNumber);
  goto on_top;
handle_kNumberRangeToCurrency:
  goes_on = ConvertToCurrency(*this, FLValueType::kNumberRange);
  goto on_top;
handle_kNumberArrayToCurrency:
  goes_on = ConvertToCurrency(*this, FLValueType::kNumberArray);
  goto on_top;
handle_kNumberRangeArrayToCurrency:
  goes_on = ConvertToCurrency(*this, FLValueType::kNumberRangeArray);
  goto on_top;
handle_kDateToDayStart:
  goes_on = ConvertToDateTime(*this, FLValueType::kDate);
  goto on_top;
handle_kDateToDayEnd:
  goes_on = ConvertToDayEnd(*this);
  goto on_top;
handle_kDateRangeToDateTime:
  goes_on = ConvertToDateTime(*this, FLValueType::kDateRange);
  goto on_top;
handle_kDateArrayToDateTime:
  goes_on = ConvertToDateTime(*this, FLValueType::kDateArray);
  goto on_top;
handle_kDateRangeArrayToDateTime:
  goes_on = ConvertToDateTime(*this, FLValueType::kDateRangeArray);
  goto on_top;

handle_kNegateNumber:
  goes_on = SignOperation(*this, FLSignOperation::kNegate, kNumber);
  goto on_top;
handle_kNegateCurrency:
  goes_on = SignOperation(*this, FLSignOperation::kNegate, kCurrency);
  goto on_top;
handle_kAddNumber:
  arithmetic(Operation::kAdd, kNumber);
  goto next;
handle_kAddCurrency:
  arithmetic(Operation::kAdd, kCurrency);
  goto next;
handle_kSubtractNumber:
  arithmetic(Operation::kSubtract, kNumber);
  goto next;
handle_kSubtractCurrency:
  arithmetic(Operation::kSubtract, kCurrency);
  goto next;
handle_kMultiplyNumber:
  arithmetic(Operation::kMultiply, kNumber);
  goto next;
handle_kMultiplyCurrency:
  arithmetic(Operation::kMultiply, kCurrency);
  goto next;
handle_kAddNumberLiteral:
  if (!has_room()) return stop();
  arithmetic_with_literal(Operation::kAdd);
  goto next;
handle_kSubtractNumberLiteral:
  if (!has_room()) return stop();
  arithmetic_with_literal(Operation::kSubtract);
  goto next;
handle_kMultiplyNumberLiteral:
  if (!has_room()) return stop();
  arithmetic_with_literal(Operation::kMultiply);
  goto next;
handle_kDivideNumberLiteral:
  if (!has_room() || !arithmetic_with_literal(Operation::kDivide)) return stop();
  goto next;
handle_kModuloNumberLiteral:
  if (!modulo_with_literal()) return stop();
  goto next;
handle_kAddNumberVariable:
  if (!arithmetic_with_variable(Operation::kAdd)) return stop();
  goto next;
handle_kSubtractNumberVariable:
  if (!arithmetic_with_variable(Operation::kSubtract)) return stop();
  goto next;
handle_kMultiplyNumberVariable:
  if (!arithmetic_with_variable(Operation::kMultiply)) return stop();
  goto next;
handle_kDivideNumberVariable:
  if (!arithmetic_with_variable(Operation::kDivide)) return stop();
  goto next;
handle_kAddVariableLiteral:
  if (!push_left() || !has_room()) return stop();
  arithmetic_with_literal(Operation::kAdd);
  goto next;
handle_kSubtractVariableLiteral:
  if (!push_left() || !has_room()) return stop();
  arithmetic_with_literal(Operation::kSubtract);
  goto next;
handle_kMultiplyVariableLiteral:
  if (!push_left() || !has_room()) return stop();
  arithmetic_with_literal(Operation::kMultiply);
  goto next;
handle_kDivideVariableLiteral:
  if (!push_left() || !has_room() || !arithmetic_with_literal(Operation::kDivide)) return stop();
  goto next;
handle_kModuloVariableLiteral:
  if (!push_left() || !modulo_with_literal()) return stop();
  goto next;
handle_kAddVariables:
  if (!push_left() || !arithmetic_with_variable(Operation::kAdd)) return stop();
  goto next;
handle_kSubtractVariables:
  if (!push_left() || !arithmetic_with_variable(Operation::kSubtract)) return stop();
  goto next;
handle_kMultiplyVariables:
  if (!push_left() || !arithmetic_with_variable(Operation::kMultiply)) return stop();
  goto next;
handle_kDivideVariables:
  if (!push_left() || !arithmetic_with_variable(Operation::kDivide)) return stop();
  goto next;
handle_kAddNumberInto:
  arithmetic(Operation::kAdd, kNumber);
  if (!pop_into_variable(code.ReadU32())) return stop();
  goto next;
handle_kSubtractNumberInto:
  arithmetic(Operation::kSubtract, kNumber);
  if (!pop_into_variable(code.ReadU32())) return stop();
  goto next;
handle_kMultiplyNumberInto:
  arithmetic(Operation::kMultiply, kNumber);
  if (!pop_into_variable(code.ReadU32())) return stop();
  goto next;
// The left operand that was pushed is still the variable's value unless the right operand's code stored
// another there. Taken from the variable, it keeps the stack out of the chain from one update to the
// next.
handle_kAddNumberIntoLeft:
  if (!into_left(Operation::kAdd)) return stop();
  goto next;
handle_kSubtractNumberIntoLeft:
  if (!into_left(Operation::kSubtract)) return stop();
  goto next;
handle_kMultiplyNumberIntoLeft:
  if (!into_left(Operation::kMultiply)) return stop();
  goto next;
handle_kAddLiteralInto:
  if (!literal_into(Operation::kAdd)) return stop();
  goto next;
handle_kSubtractLiteralInto:
  if (!literal_into(Operation::kSubtract)) return stop();
  goto next;
handle_kMultiplyLiteralInto:
  if (!literal_into(Operation::kMultiply)) return stop();
  goto next;
handle_kAddVariableInto:
  if (!variable_into(Operation::kAdd)) return stop();
  goto next;
handle_kSubtractVariableInto:
  if (!variable_into(Operation::kSubtract)) return stop();
  goto next;
handle_kMultiplyVariableInto:
  if (!variable_into(Operation::kMultiply)) return stop();
  goto next;
handle_kDivideNumber:
handle_kDivideCurrencies:
  if (!arithmetic(Operation::kDivide, kNumber)) return stop();
  goto next;
handle_kDivideCurrencyByNumber:
  if (!arithmetic(Operation::kDivide, kCurrency)) return stop();
  goto next;
handle_kIntegerDivideNumber:
handle_kIntegerDivideCurrencies:
  if (!arithmetic(Operation::kIntegerDivide, kNumber)) return stop();
  goto next;
handle_kIntegerDivideCurrencyByNumber:
  if (!arithmetic(Operation::kIntegerDivide, kCurrency)) return stop();
  goto next;
handle_kModuloNumber:
  if (!arithmetic(Operation::kModulo, kNumber)) return stop();
  goto next;
handle_kModuloCurrencies:
handle_kModuloCurrencyByNumber:
  if (!arithmetic(Operation::kModulo, kCurrency)) return stop();
  goto next;
handle_kPercentNumber:
handle_kPercentCurrency:
  if (!arithmetic(Operation::kPercent, kNumber)) return stop();
  goto next;
handle_kPower:
  if (!arithmetic(Operation::kPower, kNumber)) return stop();
  goto next;

handle_kAddDateDays:
  goes_on = ShiftDate(*this, FLShift::kForward);
  goto on_top;
handle_kSubtractDateDays:
  goes_on = ShiftDate(*this, FLShift::kBack);
  goto on_top;
handle_kAddTimeSeconds:
  goes_on = ShiftTime(*this, FLShift::kForward);
  goto on_top;
handle_kSubtractTimeSeconds:
  goes_on = ShiftTime(*this, FLShift::kBack);
  goto on_top;
handle_kAddDateTimeDays:
  goes_on = ShiftDateTime(*this, FLShift::kForward);
  goto on_top;
handle_kSubtractDateTimeDays:
  goes_on = ShiftDateTime(*this, FLShift::kBack);
  goto on_top;
handle_kAddDateAndTime:
  goes_on = JoinDateAndTime(*this);
  goto on_top;
handle_kSubtractDates:
  goes_on = SubtractDates(*this);
  goto on_top;
handle_kSubtractTimes:
  goes_on = SubtractTimes(*this);
  goto on_top;
handle_kSubtractDateTimes:
  goes_on = SubtractDateTimes(*this);
  goto on_top;

handle_kConcatenateStrings:
  goes_on = ConcatenateStrings(*this);
  goto on_top;
handle_kConcatenateAsText:
  goes_on = ConcatenateAsText(*this);
  goto on_top;
handle_kConcatenateArrays:
  goes_on = ConcatenateArrays(*this);
  goto on_top;
handle_kMakeRange:
  goes_on = MakeRangeFromOperands(*this, code.ReadFlags());
  goto on_top;
handle_kMakeArray:
  goes_on = WithOperands(block, code,
                         [&](FLCodeReader& operands) { return MakeArrayFromOperands(*this, operands); });
  goto on_top;

handle_kStringElement:
  goes_on = SubscriptString(*this, FLSubscript::kPosition);
  goto on_top;
handle_kStringSlice:
  goes_on = SubscriptString(*this, FLSubscript::kRange);
  goto on_top;
handle_kArrayElement:
  goes_on = SubscriptArray(*this, FLSubscript::kPosition);
  goto on_top;
handle_kArraySlice:
  goes_on = SubscriptArray(*this, FLSubscript::kRange);
  goto on_top;
handle_kStringVariableElement:
  goes_on = SubscriptString(*this, code.ReadVariable(), FLSubscript::kPosition);
  goto on_top;
handle_kStringVariableSlice:
  goes_on = SubscriptString(*this, code.ReadVariable(), FLSubscript::kRange);
  goto on_top;
handle_kArrayVariableElement : {
  const uint32_t variable = code.ReadU32();
  const FLValue* array = IsLocalVariableOperand(variable) ? locals[variable].GetData() : nullptr;
  if (const FLValue* element = array ? ElementAtPosition(*this, *array, top[-1]) : nullptr) {
    top[-1].Assign(*element);
    goto next;
  }
  goes_on = SubscriptArray(*this, block.variable(variable), FLSubscript::kPosition);
  goto on_top;
}
handle_kArrayConstantElement : {
  const FLValue& array = code.ReadConstant();
  if (const FLValue* element = ElementAtPosition(*this, array, top[-1])) {
    top[-1].Assign(*element);
    goto next;
  }
  goes_on = SubscriptArray(*this, array, FLSubscript::kPosition);
  goto on_top;
}
handle_kArrayVariableSlice:
  goes_on = SubscriptArray(*this, code.ReadVariable(), FLSubscript::kRange);
  goto on_top;

handle_kEqualNumber:
handle_kEqualCurrency:
  compare_numbers(FLCompareOp::kEqual);
  goto next;
handle_kLessNumber:
handle_kLessCurrency:
  compare_numbers(FLCompareOp::kLess);
  goto next;
handle_kGreaterNumber:
handle_kGreaterCurrency:
  compare_numbers(FLCompareOp::kGreater);
  goto next;
handle_kNot:
  if (top[-1].tag() != FLValueTag::kBoolean) {
    RaiseTypeError();
    return stop();
  }
  top[-1].SetBoolean(!top[-1].boolean());
  goto next;
handle_kCall:
  goes_on = WithOperands(block, code, [&](FLCodeReader& operands) { return Call(*this, operands); });
  goto on_top;
handle_kBindParameters:
  goes_on = WithOperands(block, code, [&](FLCodeReader& operands) { return BindParameters(operands); });
  goto on_top;

handle_kEnd:
  return CheckFrame();
handle_kDiscard:
  --top;
  goto next;
handle_kPop:
  top -= code.ReadU8();
  goto next;
handle_kJump:
handle_kLoopJump:
  code.JumpTo(code.ReadU32());
  goto next;
handle_kJumpIfFalse:
  jump_unless(pop_condition());
  goto next;
handle_kLoopTest:
  if (!CountLoopTest()) return stop();
  jump_unless(pop_condition());
  goto next;
handle_kForTest:
  if (!CountLoopTest()) return stop();
  jump_unless(for_loop_goes_on());
  goto next;
handle_kJumpUnlessNumbers:
  jump_unless(pop_test());
  goto next;
handle_kJumpUnlessNumberLiteral:
  if (!has_room()) return stop();
  jump_unless(pop_test_with_literal());
  goto next;
handle_kJumpUnlessVariableModulo:
  if (!push_left() || !modulo_with_literal() || !has_room()) return stop();
  jump_unless(pop_test_with_literal());
  goto next;
handle_kJumpUnlessVariableLiteral:
  if (!push_left() || !has_room()) return stop();
  jump_unless(pop_test_with_literal());
  goto next;
handle_kLoopTestVariableLiteral : {
  if (!push_left() || !has_room()) return stop();
  const bool truth = pop_test_with_literal();
  if (!CountLoopTest()) return stop();
  jump_unless(truth);
  goto next;
}
handle_kLoopTestNumbers : {
  const bool truth = pop_test();
  if (!CountLoopTest()) return stop();
  jump_unless(truth);
  goto next;
}
handle_kLoopTestNumberLiteral : {
  if (!has_room()) return stop();
  const bool truth = pop_test_with_literal();
  if (!CountLoopTest()) return stop();
  jump_unless(truth);
  goto next;
}
handle_kForStep:
  goes_on = StepForLoop(*this, code.ReadVariable());
  goto on_top;
handle_kForNext : {
  const uint32_t variable = code.ReadU32();
  const uint32_t target = code.ReadU32();
  FLValue& kept = Below(top, kCounterDepth);
  const FLValue& limit = Below(top, kLimitDepth);
  const FLValue& step = Below(top, kStepDepth);
  FLValue* counter = PlainLocalValue(locals, variable);
  // A Number counter, limit and step, as nearly always: nothing to convert, and no error to record.
  if (counter && counter->tag() == kNumber && top != end && IsScaledTag(limit.tag()) &&
      IsScaledTag(step.tag())) [[likely]] {
    const double next = counter->number() + step.number();
    const bool goes_on_after = step.number() >= 0 ? next <= limit.number() : next >= limit.number();
    counter->SetNumber(next);
    kept.SetNumber(next);
    if (!CountLoopTest()) return stop();
    if (goes_on_after) code.JumpTo(target);
    goto next;
  }
  if (!StepForLoop(*this, block.variable(variable)) || !CountLoopTest()) return stop();
  if (for_loop_goes_on()) code.JumpTo(target);
  goto next;
}
handle_kSetLoopLimit:
  run_->loop_limit = code.ReadU32();
  goes_on = PushBoolean(true);
  goto on_top;

handle_kCompareWithConstant:
  if (!compare_with_constant()) return stop();
  goto next;
handle_kJumpUnlessConstant:
  if (!compare_with_constant()) return stop();
  jump_unless(pop_condition());
  goto next;

// No instruction. A case of its own gives every byte a place in the jump table, which then needs no
// range check.
handle_kLastByte:
  goes_on = RaiseError(FLRuntimeError::kEvaluationFailed);
  goto on_top;
// The other comparisons, and the other bytes that are no opcode.
handle_others:
  goes_on = CompareTop(*this, opcode);
  goto on_top;

on_top:
  if (!goes_on) return false;
  top = top_;
  goto next;
}
#pragma GCC diagnostic pop

#undef DICTDRIVER_LABEL_OF
#undef DICTDRIVER_OWN_HANDLERS

}  // namespace dictdriver
