// Decodes the instructions. Control flow is done here, everything else in instructions/.
//
// The loop keeps the program counter and the stack top in registers of its own, and does the instructions of
// loops and of plain arithmetic itself. The others run out of line, on the runtime's top_.
#include <bit>
#include <cstdint>
#include <type_traits>

#include "formula/core/code_reader.h"
#include "formula/core/host_formula.h"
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
    if (const FLValue* value = PlainLocalValue(locals, variable); value && top != end) {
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
  // A field's current value as kCurrentValue reads it. A Number field that has a reader which this host lent
  // answers the number that it gives, or with kKeeps the one it gave before in this run; any other value is
  // pushed out of line, on top_, as that reader or the host gave it, and `goes_on` is what the push answered.
  // The reader may run another formula, on the stack above top_.
  constexpr std::true_type kKeeps;
  constexpr std::false_type kRereads;
  const auto read_number = [&](uint32_t object, bool& goes_on, auto keeps) __attribute__((always_inline))
                               ->std::optional<double> {
    KeptNumbers& kept = frame_->kept;
    if constexpr (keeps) {
      if (object < KeptNumbers::kCount && (kept.marks >> object & 1) != 0) return kept.numbers[object];
    }
    top_ = top;
    const FLObjectOperand& operand = block.object(object);
    FLHostEnvironment& host = environment();
    if (operand.type != DB_TYPE_NUMBER || !operand.read_current || operand.reader_host != host.serial()) {
      goes_on = PushObjectValue(*this, operand, FLRecord::kCurrent);
      return std::nullopt;
    }
    FLHostData data;
    const CSErrorCode error = operand.read_current(host, *operand.object, data);
    if (const double* number = std::get_if<double>(&data); number && !Failed(error)) [[likely]] {
      if constexpr (keeps) {
        if (object < KeptNumbers::kCount) {
          kept.numbers[object] = *number;
          kept.marks |= 1U << object;
        }
      }
      return *number;
    }
    goes_on = PushReadValue(*this, DB_TYPE_NUMBER, data, error);
    return std::nullopt;
  };
  // kCurrentNumberValue, with the field's number pushed here: whether the run goes on. Any other value has
  // been pushed out of line, and nothing is answered.
  const auto push_field = [&](auto keeps, bool& goes_on) __attribute__((always_inline))->std::optional<bool> {
    const std::optional<double> number = read_number(code.ReadU32(), goes_on, keeps);
    if (!number) return std::nullopt;
    if (!has_room()) return false;
    top++->SetNumber(*number);
    return true;
  };
  // kMultiplyNumberField. A number that the field gives multiplies the left operand in place, and the answer
  // is whether the run goes on; any other value is multiplied on the stack, out of line, and nothing is
  // answered.
  const auto multiply_by_field = [&](auto keeps, bool& goes_on) __attribute__((always_inline))
                                     ->std::optional<bool> {
    const std::optional<double> number = read_number(code.ReadU32(), goes_on, keeps);
    if (!number) {
      goes_on = goes_on && Arithmetic(*this, Operation::kMultiply, kNumber);
      return std::nullopt;
    }
    if (!has_room()) return false;
    FLValue& left = top[-1];
    Combine(*this, left, IsScaledTag(left.tag()) ? left.number() : NumberOf(left), Operation::kMultiply,
            *number, kNumber);
    return true;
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

  for (;;) {
    // The instructions that end in `continue` keep to `top`; those that end in `break` find the stack in
    // top_.
    top_ = top;
    bool goes_on = true;
    switch (const FLOpcode opcode = code.ReadOpcode()) {
      case kPushNumber:
      case kPushCurrency:
        if (!has_room()) return stop();
        top++->SetNumber(code.ReadF64(), opcode == kPushNumber ? kNumber : kCurrency);
        continue;
      case kPushInteger:
        if (!has_room()) return stop();
        top++->SetInteger(code.ReadI32());
        continue;
      case kPushBoolean:
        if (!has_room()) return stop();
        top++->SetBoolean(code.ReadU8() != 0);
        continue;
      case kPushDate:
        if (!has_room()) return stop();
        top++->SetDate(code.ReadI32());
        continue;
      case kPushTime:
        if (!has_room()) return stop();
        top++->SetTime(code.ReadI32());
        continue;
      case kPushDateTime:
        if (!has_room()) return stop();
        top++->SetDateTime(code.ReadDateTime());
        continue;
      case kPushConstant: goes_on = PushCopy(code.ReadConstant()); break;

      case kPushVariable:
        if (!push_variable(code.ReadU32())) return stop();
        continue;
      case kStoreVariable: {
        const uint32_t variable = code.ReadU32();
        // A variable keeps its type, so a value like the last one fits.
        if (FLValue* last = PlainLocalValue(locals, variable); last && last->tag() == top[-1].tag()) {
          last->Assign(top[-1]);
          continue;
        }
        goes_on = StoreVariable(*this, block.variable(variable), top[-1]);
        break;
      }
      case kPopIntoVariable:
        if (!pop_into_variable(code.ReadU32())) return stop();
        continue;
      case kAssignConstant: {
        const FLVariableOperand& variable = block.variable(code.ReadU32());
        goes_on = has_room() && StoreVariable(*this, variable, code.ReadConstant());
        break;
      }
      case kStoreElement: goes_on = AssignArrayElement(*this, code.ReadVariable()); break;
      case kReDim: goes_on = ReDimVariable(*this, code.ReadVariable()); break;
      case kReDimPreserve: goes_on = ReDimPreserveVariable(*this, code.ReadVariable()); break;

      case kPreviousValue: goes_on = PushObjectValue(*this, code.ReadObject(), FLRecord::kPrevious); break;
      case kCurrentValue: goes_on = PushObjectValue(*this, code.ReadObject(), FLRecord::kCurrent); break;
      case kCurrentNumberValue:
        if (const std::optional<bool> pushed = push_field(kRereads, goes_on)) [[likely]] {
          if (!*pushed) return stop();
          continue;
        }
        break;
      case kKeptCurrentValue:
        if (const std::optional<bool> pushed = push_field(kKeeps, goes_on)) [[likely]] {
          if (!*pushed) return stop();
          continue;
        }
        break;
      case kMultiplyVariableField:
        if (!push_left()) return stop();
        [[fallthrough]];
      case kMultiplyNumberField:
        if (const std::optional<bool> multiplied = multiply_by_field(kRereads, goes_on)) [[likely]] {
          if (!*multiplied) return stop();
          continue;
        }
        break;
      case kMultiplyVariableKeptField:
        if (!push_left()) return stop();
        [[fallthrough]];
      case kMultiplyNumberKeptField:
        if (const std::optional<bool> multiplied = multiply_by_field(kKeeps, goes_on)) [[likely]] {
          if (!*multiplied) return stop();
          continue;
        }
        break;
      case kNextValue: goes_on = PushObjectValue(*this, code.ReadObject(), FLRecord::kNext); break;
      case kPreviousIsNull: goes_on = PushObjectIsNull(*this, code.ReadObject(), FLRecord::kPrevious); break;
      case kIsNull: goes_on = PushObjectIsNull(*this, code.ReadObject(), FLRecord::kCurrent); break;
      case kNextIsNull: goes_on = PushObjectIsNull(*this, code.ReadObject(), FLRecord::kNext); break;
      case kEvaluateAfter:
        code.ReadObject();
        goes_on = PushNumber(0);
        break;

      case kIsAlertEnabled: goes_on = PushBoolean(code.ReadAlert().IsEnabled()); break;
      case kIsAlertTriggered: goes_on = PushAlertIsTriggered(*this, code.ReadAlert()); break;
      case kAlertMessage: goes_on = PushAlertMessage(*this, code.ReadAlert()); break;

      case kValueToRange: goes_on = ConvertToRange(*this); break;
      case kArrayToRangeArray: goes_on = ConvertToRangeArray(*this); break;
      case kNumberToCurrency: goes_on = ConvertToCurrency(*this, FLValueType::kNumber); break;
      case kNumberRangeToCurrency: goes_on = ConvertToCurrency(*this, FLValueType::kNumberRange); break;
      case kNumberArrayToCurrency: goes_on = ConvertToCurrency(*this, FLValueType::kNumberArray); break;
      case kNumberRangeArrayToCurrency:
        goes_on = ConvertToCurrency(*this, FLValueType::kNumberRangeArray);
        break;
      case kDateToDayStart: goes_on = ConvertToDateTime(*this, FLValueType::kDate); break;
      case kDateToDayEnd: goes_on = ConvertToDayEnd(*this); break;
      case kDateRangeToDateTime: goes_on = ConvertToDateTime(*this, FLValueType::kDateRange); break;
      case kDateArrayToDateTime: goes_on = ConvertToDateTime(*this, FLValueType::kDateArray); break;
      case kDateRangeArrayToDateTime: goes_on = ConvertToDateTime(*this, FLValueType::kDateRangeArray); break;

      case kNegateNumber: goes_on = SignOperation(*this, FLSignOperation::kNegate, kNumber); break;
      case kNegateCurrency: goes_on = SignOperation(*this, FLSignOperation::kNegate, kCurrency); break;
      case kAddNumber: arithmetic(Operation::kAdd, kNumber); continue;
      case kAddCurrency: arithmetic(Operation::kAdd, kCurrency); continue;
      case kSubtractNumber: arithmetic(Operation::kSubtract, kNumber); continue;
      case kSubtractCurrency: arithmetic(Operation::kSubtract, kCurrency); continue;
      case kMultiplyNumber: arithmetic(Operation::kMultiply, kNumber); continue;
      case kMultiplyCurrency: arithmetic(Operation::kMultiply, kCurrency); continue;
      case kAddNumberLiteral:
        if (!has_room()) return stop();
        arithmetic_with_literal(Operation::kAdd);
        continue;
      case kSubtractNumberLiteral:
        if (!has_room()) return stop();
        arithmetic_with_literal(Operation::kSubtract);
        continue;
      case kMultiplyNumberLiteral:
        if (!has_room()) return stop();
        arithmetic_with_literal(Operation::kMultiply);
        continue;
      case kDivideNumberLiteral:
        if (!has_room() || !arithmetic_with_literal(Operation::kDivide)) return stop();
        continue;
      case kModuloNumberLiteral:
        if (!modulo_with_literal()) return stop();
        continue;
      case kAddNumberVariable:
        if (!arithmetic_with_variable(Operation::kAdd)) return stop();
        continue;
      case kSubtractNumberVariable:
        if (!arithmetic_with_variable(Operation::kSubtract)) return stop();
        continue;
      case kMultiplyNumberVariable:
        if (!arithmetic_with_variable(Operation::kMultiply)) return stop();
        continue;
      case kDivideNumberVariable:
        if (!arithmetic_with_variable(Operation::kDivide)) return stop();
        continue;
      case kAddVariableLiteral:
        if (!push_left() || !has_room()) return stop();
        arithmetic_with_literal(Operation::kAdd);
        continue;
      case kSubtractVariableLiteral:
        if (!push_left() || !has_room()) return stop();
        arithmetic_with_literal(Operation::kSubtract);
        continue;
      case kMultiplyVariableLiteral:
        if (!push_left() || !has_room()) return stop();
        arithmetic_with_literal(Operation::kMultiply);
        continue;
      case kDivideVariableLiteral:
        if (!push_left() || !has_room() || !arithmetic_with_literal(Operation::kDivide)) return stop();
        continue;
      case kModuloVariableLiteral:
        if (!push_left() || !modulo_with_literal()) return stop();
        continue;
      case kAddVariables:
        if (!push_left() || !arithmetic_with_variable(Operation::kAdd)) return stop();
        continue;
      case kSubtractVariables:
        if (!push_left() || !arithmetic_with_variable(Operation::kSubtract)) return stop();
        continue;
      case kMultiplyVariables:
        if (!push_left() || !arithmetic_with_variable(Operation::kMultiply)) return stop();
        continue;
      case kDivideVariables:
        if (!push_left() || !arithmetic_with_variable(Operation::kDivide)) return stop();
        continue;
      case kAddNumberInto:
        arithmetic(Operation::kAdd, kNumber);
        if (!pop_into_variable(code.ReadU32())) return stop();
        continue;
      case kSubtractNumberInto:
        arithmetic(Operation::kSubtract, kNumber);
        if (!pop_into_variable(code.ReadU32())) return stop();
        continue;
      case kMultiplyNumberInto:
        arithmetic(Operation::kMultiply, kNumber);
        if (!pop_into_variable(code.ReadU32())) return stop();
        continue;
      // The left operand that was pushed is still the variable's value unless the right operand's code stored
      // another there. Taken from the variable, it keeps the stack out of the chain from one update to the
      // next.
      case kAddNumberIntoLeft:
      case kSubtractNumberIntoLeft:
      case kMultiplyNumberIntoLeft: {
        const uint32_t variable = code.ReadU32();
        const Operation operation = opcode == kAddNumberIntoLeft        ? Operation::kAdd
                                    : opcode == kSubtractNumberIntoLeft ? Operation::kSubtract
                                                                        : Operation::kMultiply;
        FLValue* const slot = PlainLocalValue(locals, variable);
        const FLValue& left = top[-2];
        const FLValue& right = top[-1];
        if (slot && slot->tag() == kNumber && left.tag() == kNumber && IsScaledTag(right.tag()) &&
            std::bit_cast<uint64_t>(slot->number()) == std::bit_cast<uint64_t>(left.number())) [[likely]] {
          Combine(*this, *slot, slot->number(), operation, right.number(), kNumber);
          top -= 2;
          continue;
        }
        arithmetic(operation, kNumber);
        if (!pop_into_variable(variable)) return stop();
        continue;
      }
      case kAddLiteralInto:
      case kSubtractLiteralInto:
      case kMultiplyLiteralInto: {
        const uint32_t variable = code.ReadU32();
        if (!push_variable(variable) || !has_room()) return stop();
        arithmetic_with_literal(opcode == kAddLiteralInto        ? Operation::kAdd
                                : opcode == kSubtractLiteralInto ? Operation::kSubtract
                                                                 : Operation::kMultiply);
        if (!pop_into_variable(variable)) return stop();
        continue;
      }
      case kAddVariableInto:
      case kSubtractVariableInto:
      case kMultiplyVariableInto: {
        const uint32_t variable = code.ReadU32();
        if (!push_variable(variable) ||
            !arithmetic_with_variable(opcode == kAddVariableInto        ? Operation::kAdd
                                      : opcode == kSubtractVariableInto ? Operation::kSubtract
                                                                        : Operation::kMultiply) ||
            !pop_into_variable(variable)) {
          return stop();
        }
        continue;
      }
      case kDivideNumber:
      case kDivideCurrencies:
        if (!arithmetic(Operation::kDivide, kNumber)) return stop();
        continue;
      case kDivideCurrencyByNumber:
        if (!arithmetic(Operation::kDivide, kCurrency)) return stop();
        continue;
      case kIntegerDivideNumber:
      case kIntegerDivideCurrencies:
        if (!arithmetic(Operation::kIntegerDivide, kNumber)) return stop();
        continue;
      case kIntegerDivideCurrencyByNumber:
        if (!arithmetic(Operation::kIntegerDivide, kCurrency)) return stop();
        continue;
      case kModuloNumber:
        if (!arithmetic(Operation::kModulo, kNumber)) return stop();
        continue;
      case kModuloCurrencies:
      case kModuloCurrencyByNumber:
        if (!arithmetic(Operation::kModulo, kCurrency)) return stop();
        continue;
      case kPercentNumber:
      case kPercentCurrency:
        if (!arithmetic(Operation::kPercent, kNumber)) return stop();
        continue;
      case kPower:
        if (!arithmetic(Operation::kPower, kNumber)) return stop();
        continue;

      case kAddDateDays: goes_on = ShiftDate(*this, FLShift::kForward); break;
      case kSubtractDateDays: goes_on = ShiftDate(*this, FLShift::kBack); break;
      case kAddTimeSeconds: goes_on = ShiftTime(*this, FLShift::kForward); break;
      case kSubtractTimeSeconds: goes_on = ShiftTime(*this, FLShift::kBack); break;
      case kAddDateTimeDays: goes_on = ShiftDateTime(*this, FLShift::kForward); break;
      case kSubtractDateTimeDays: goes_on = ShiftDateTime(*this, FLShift::kBack); break;
      case kAddDateAndTime: goes_on = JoinDateAndTime(*this); break;
      case kSubtractDates: goes_on = SubtractDates(*this); break;
      case kSubtractTimes: goes_on = SubtractTimes(*this); break;
      case kSubtractDateTimes: goes_on = SubtractDateTimes(*this); break;

      case kConcatenateStrings: goes_on = ConcatenateStrings(*this); break;
      case kConcatenateAsText: goes_on = ConcatenateAsText(*this); break;
      case kConcatenateArrays: goes_on = ConcatenateArrays(*this); break;
      case kMakeRange: goes_on = MakeRangeFromOperands(*this, code.ReadFlags()); break;
      case kMakeArray: goes_on = MakeArrayFromOperands(*this, code); break;

      case kStringElement: goes_on = SubscriptString(*this, FLSubscript::kPosition); break;
      case kStringSlice: goes_on = SubscriptString(*this, FLSubscript::kRange); break;
      case kArrayElement: goes_on = SubscriptArray(*this, FLSubscript::kPosition); break;
      case kArraySlice: goes_on = SubscriptArray(*this, FLSubscript::kRange); break;
      case kStringVariableElement:
        goes_on = SubscriptString(*this, code.ReadVariable(), FLSubscript::kPosition);
        break;
      case kStringVariableSlice:
        goes_on = SubscriptString(*this, code.ReadVariable(), FLSubscript::kRange);
        break;
      case kArrayVariableElement: {
        const uint32_t variable = code.ReadU32();
        const FLValue* array = IsLocalVariableOperand(variable) ? locals[variable].GetData() : nullptr;
        if (const FLValue* element = array ? ElementAtPosition(*this, *array, top[-1]) : nullptr) {
          top[-1].Assign(*element);
          continue;
        }
        goes_on = SubscriptArray(*this, block.variable(variable), FLSubscript::kPosition);
        break;
      }
      case kArrayConstantElement: {
        const FLValue& array = code.ReadConstant();
        if (const FLValue* element = ElementAtPosition(*this, array, top[-1])) {
          top[-1].Assign(*element);
          continue;
        }
        goes_on = SubscriptArray(*this, array, FLSubscript::kPosition);
        break;
      }
      case kArrayVariableSlice:
        goes_on = SubscriptArray(*this, code.ReadVariable(), FLSubscript::kRange);
        break;

      case kEqualNumber:
      case kEqualCurrency: compare_numbers(FLCompareOp::kEqual); continue;
      case kLessNumber:
      case kLessCurrency: compare_numbers(FLCompareOp::kLess); continue;
      case kGreaterNumber:
      case kGreaterCurrency: compare_numbers(FLCompareOp::kGreater); continue;
      case kNot:
        if (top[-1].tag() != FLValueTag::kBoolean) {
          RaiseTypeError();
          return stop();
        }
        top[-1].SetBoolean(!top[-1].boolean());
        continue;
      case kCall: goes_on = Call(*this, code); break;
      case kBindParameters:
        goes_on = WithOperands(block, code, [&](FLCodeReader& operands) { return BindParameters(operands); });
        break;

      case kEnd: return CheckFrame();
      case kDiscard: --top; continue;
      case kPop: top -= code.ReadU8(); continue;
      case kJump:
      case kLoopJump: code.JumpTo(code.ReadU32()); continue;
      case kJumpIfFalse: jump_unless(pop_condition()); continue;
      case kLoopTest:
        if (!CountLoopTest()) return stop();
        jump_unless(pop_condition());
        continue;
      case kForTest:
        if (!CountLoopTest()) return stop();
        jump_unless(for_loop_goes_on());
        continue;
      case kJumpUnlessNumbers: jump_unless(pop_test()); continue;
      case kJumpUnlessNumberLiteral:
        if (!has_room()) return stop();
        jump_unless(pop_test_with_literal());
        continue;
      case kJumpUnlessVariableModulo:
        if (!push_left() || !modulo_with_literal() || !has_room()) return stop();
        jump_unless(pop_test_with_literal());
        continue;
      case kJumpUnlessVariableLiteral:
        if (!push_left() || !has_room()) return stop();
        jump_unless(pop_test_with_literal());
        continue;
      case kLoopTestVariableLiteral: {
        if (!push_left() || !has_room()) return stop();
        const bool truth = pop_test_with_literal();
        if (!CountLoopTest()) return stop();
        jump_unless(truth);
        continue;
      }
      case kLoopTestNumbers: {
        const bool truth = pop_test();
        if (!CountLoopTest()) return stop();
        jump_unless(truth);
        continue;
      }
      case kLoopTestNumberLiteral: {
        if (!has_room()) return stop();
        const bool truth = pop_test_with_literal();
        if (!CountLoopTest()) return stop();
        jump_unless(truth);
        continue;
      }
      case kForStep: goes_on = StepForLoop(*this, code.ReadVariable()); break;
      case kForNext: {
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
          continue;
        }
        if (!StepForLoop(*this, block.variable(variable)) || !CountLoopTest()) return stop();
        if (for_loop_goes_on()) code.JumpTo(target);
        continue;
      }
      case kSetLoopLimit:
        run_->loop_limit = code.ReadU32();
        goes_on = PushBoolean(true);
        break;

      case kCompareWithConstant:
        if (!compare_with_constant()) return stop();
        continue;
      case kJumpUnlessConstant:
        if (!compare_with_constant()) return stop();
        jump_unless(pop_condition());
        continue;

      // No instruction. A case of its own gives every byte a place in the jump table, which then needs no
      // range check.
      case kLastByte: goes_on = RaiseError(FLRuntimeError::kEvaluationFailed); break;
      // The other comparisons, and the other bytes that are no opcode.
      default: goes_on = CompareTop(*this, opcode); break;
    }
    if (!goes_on) return false;
    top = top_;
  }
}

}  // namespace dictdriver
