// The instruction set, shared by the code generator and the interpreter.
//
// The machine is a stack machine. An instruction is one opcode byte and its operands, which are little-endian
// and unaligned. Below, operands come first and the stack picture after the colon, with the top at the right.
//
//   f64            a number or an amount, scaled by 100
//   day, seconds   i32; -1 is null
//   flags          u8, FLRangeFlags
//   object, alert, constant   u32, an index into the code block's table of that kind; the constants are the
//                  literals that own memory: texts, ranges and arrays
//   variable       u32, the slot of a Local variable, or kStoredVariableBit and the index of another one
//   target         u32, an offset from the first instruction
//
// Every expression and every statement leaves exactly one value. There are no opcodes for >=, <= and <>,
// which are written with kNot.
#pragma once

#include <cstdint>

namespace dictdriver {

enum class FLOpcode : uint8_t {
  kEnd = 0,           // checks that the frame holds the expected number of values
  kPushVariable = 1,  // variable: -> value

  // Literals: -> value
  kPushNumber = 2,    // f64
  kPushCurrency = 3,  // f64
  kPushInteger = 4,   // i32
  kPushBoolean = 5,   // u8
  kPushDate = 6,      // day
  kPushTime = 7,      // seconds
  kPushDateTime = 8,  // day, seconds
  kPushConstant = 9,  // constant

  // object: -> value. A null value ends the run with a null result.
  kPreviousValue = 17,
  kCurrentValue = 18,
  kNextValue = 19,

  kDiscard = 20,        // value ->
  kStoreVariable = 21,  // variable: value -> value
  kStoreElement = 22,   // variable: index, value -> value
  kEvaluateAfter = 23,  // object: -> 0

  // object: -> Boolean
  kPreviousIsNull = 24,
  kIsNull = 25,
  kNextIsNull = 26,

  kIsAlertEnabled = 27,    // alert: -> Boolean
  kIsAlertTriggered = 28,  // alert: -> Boolean
  kAlertMessage = 29,      // alert: -> String

  // Conversions: value -> value
  kValueToRange = 30,
  kArrayToRangeArray = 31,
  kNumberToCurrency = 32,
  kNumberRangeToCurrency = 33,
  kNumberArrayToCurrency = 34,
  kNumberRangeArrayToCurrency = 35,
  kDateToDayStart = 36,
  kDateToDayEnd = 37,
  kDateRangeToDateTime = 38,
  kDateArrayToDateTime = 39,
  kDateRangeArrayToDateTime = 40,

  // number -> number
  kNegateNumber = 41,
  kNegateCurrency = 42,

  // left, right -> result. The name gives the type of the left operand.
  kAddNumber = 43,
  kAddCurrency = 44,
  kAddDateDays = 45,
  kAddDateAndTime = 46,  // -> DateTime
  kAddTimeSeconds = 47,
  kAddDateTimeDays = 48,
  kConcatenateStrings = 49,
  kConcatenateArrays = 50,
  kSubtractNumber = 51,
  kSubtractCurrency = 52,
  kSubtractDates = 53,      // -> days
  kSubtractTimes = 54,      // -> seconds
  kSubtractDateTimes = 55,  // -> days, with a fraction
  kSubtractDateDays = 56,
  kSubtractTimeSeconds = 57,
  kSubtractDateTimeDays = 58,
  kMultiplyNumber = 60,
  kMultiplyCurrency = 61,
  kDivideNumber = 62,
  kDivideCurrencies = 63,  // -> Number
  kDivideCurrencyByNumber = 64,
  kPower = 65,
  kIntegerDivideNumber = 66,
  kIntegerDivideCurrencies = 67,  // -> Number
  kIntegerDivideCurrencyByNumber = 68,
  kModuloNumber = 69,
  kModuloCurrencies = 70,
  kModuloCurrencyByNumber = 71,
  kConcatenateAsText = 72,  // any two simple values -> String
  kPercentNumber = 73,
  kPercentCurrency = 74,  // -> Number

  // Comparisons: left, right -> Boolean. The name gives the type of the right operand.
  kEqualNumber = 75,
  kEqualCurrency = 76,
  kEqualBoolean = 77,
  kEqualDate = 78,
  kEqualTime = 79,
  kEqualDateTime = 80,
  kLikeString = 81,
  kLikeStringArray = 82,  // like any of the patterns
  kStartsWithString = 83,
  kStartsWithStringArray = 84,
  kEqualString = 85,
  kLessNumber = 86,
  kLessNumberRange = 87,  // below the whole range
  kLessCurrency = 88,
  kLessCurrencyRange = 89,
  kLessDate = 90,
  kLessTime = 91,
  kLessDateTime = 92,
  kLessDateRange = 93,
  kLessTimeRange = 94,
  kLessDateTimeRange = 95,
  kLessString = 96,
  kLessStringRange = 97,
  kGreaterNumber = 98,
  kGreaterNumberRange = 99,  // above the whole range
  kGreaterCurrency = 100,
  kGreaterCurrencyRange = 101,
  kGreaterDate = 102,
  kGreaterTime = 103,
  kGreaterDateTime = 104,
  kGreaterDateRange = 105,
  kGreaterTimeRange = 106,
  kGreaterDateTimeRange = 107,
  kGreaterString = 108,
  kGreaterStringRange = 109,
  kInString = 110,  // a substring of
  kInNumberRange = 111,
  kInCurrencyRange = 112,
  kInDateRange = 113,
  kInTimeRange = 114,
  kInDateTimeRange = 115,
  kInStringRange = 116,
  kInNumberArray = 117,
  kInCurrencyArray = 118,
  kInBooleanArray = 119,
  kInDateArray = 120,
  kInTimeArray = 121,
  kInDateTimeArray = 122,
  kInStringArray = 123,
  kInNumberRangeArray = 124,
  kInCurrencyRangeArray = 125,
  kInDateRangeArray = 126,
  kInTimeRangeArray = 127,
  kInDateTimeRangeArray = 128,
  kInStringRangeArray = 129,

  kMakeRange = 130,  // flags: the bounds that are present, lower first -> range
  kNot = 131,        // Boolean -> Boolean

  // u16 FLFunctionId, u16 argument count, u16 user function index, object (the custom function, or none):
  // arguments -> result
  kCall = 132,

  // Starts a custom function. u16 parameter count, u16 count of those with a default, then a variable for
  // each parameter, last first: the arguments passed, every default ->
  kBindParameters = 133,

  // Positions count from 1; negative ones from the end.
  kStringElement = 134,          // String, position -> String
  kStringSlice = 135,            // String, range -> String
  kArrayElement = 136,           // array, position -> element
  kArraySlice = 137,             // array, range -> array
  kStringVariableElement = 138,  // variable: position -> String
  kStringVariableSlice = 139,    // variable: range -> String
  kArrayVariableElement = 140,   // variable: position -> element
  kArrayVariableSlice = 141,     // variable: range -> array
  kMakeArray = 142,              // u16 FLValueType of the array, u16 count: elements -> array

  kJumpIfFalse = 143,  // target: Boolean ->
  kJump = 144,         // target
  kLoopTest = 145,     // target: Boolean -> ; as kJumpIfFalse, and counts against the loop limit
  kForTest = 146,      // target, taken when the loop is over: counter, limit, step stay; counts too
  kForStep = 147,      // variable, which grows by the step: counter, limit, step -> variable, limit, step
  kPop = 148,          // u8 count: values ->
  kLoopJump = 149,     // target

  kReDim = 150,          // variable: size -> array
  kReDimPreserve = 151,  // variable: size -> array
  kSetLoopLimit = 152,   // u32: -> true

  // u8 the opcode of a comparison, constant: left -> Boolean. That comparison, with the constant as its right
  // operand, which only texts, ranges and arrays can be.
  kCompareWithConstant = 153,

  // Superinstructions: each does exactly what the instructions that it stands for would do one after the
  // other.
  kPopIntoVariable = 160,  // variable: value -> ; kStoreVariable and kDiscard
  // variable, target, which is just after the kForTest of the loop: counter, limit, step stay. kForStep, then
  // kForTest, which goes back to the target while the loop goes on.
  kForNext = 161,
  // u8 FLNumberTest, target: left, right -> ; the comparison of two numbers, then kJumpIfFalse or kLoopTest
  kJumpUnlessNumbers = 162,
  kLoopTestNumbers = 163,
  // u8 FLNumberTest, f64, target: left -> ; the same with kPushNumber of the right operand first
  kJumpUnlessNumberLiteral = 164,
  kLoopTestNumberLiteral = 165,
  // f64: left -> result; kPushNumber of the right operand, then the Number operation
  kAddNumberLiteral = 166,
  kSubtractNumberLiteral = 167,
  kMultiplyNumberLiteral = 168,
  kDivideNumberLiteral = 169,
  kModuloNumberLiteral = 170,  // the f64 already rounded to a whole number, as kModuloNumber rounds it
  // variable: left -> result; kPushVariable of the right operand, then the Number operation
  kAddNumberVariable = 171,
  kSubtractNumberVariable = 172,
  kMultiplyNumberVariable = 173,
  kDivideNumberVariable = 174,
  kAssignConstant = 175,  // variable, constant: -> ; kPushConstant, then kPopIntoVariable
  // constant: position -> element; kArrayVariableElement of a Local array that holds the constant for the
  // whole run
  kArrayConstantElement = 176,
  // variable, f64: -> result; kPushVariable of the left operand, then the instruction above with a literal
  kAddVariableLiteral = 177,
  kSubtractVariableLiteral = 178,
  kMultiplyVariableLiteral = 179,
  kDivideVariableLiteral = 180,
  kModuloVariableLiteral = 181,
  // variable, variable: -> result; kPushVariable of the left operand, then the instruction above with a
  // variable
  kAddVariables = 182,
  kSubtractVariables = 183,
  kMultiplyVariables = 184,
  kDivideVariables = 185,
  // variable, f64 or variable: -> ; the assignment of the instruction above with this variable as its left
  // operand to this variable, whose value nobody takes: kAddVariableLiteral and the like, then
  // kPopIntoVariable
  kAddLiteralInto = 186,
  kSubtractLiteralInto = 187,
  kMultiplyLiteralInto = 188,
  kAddVariableInto = 189,
  kSubtractVariableInto = 190,
  kMultiplyVariableInto = 191,
  // variable, u8 FLNumberTest, f64, target: -> ; kPushVariable, then kJumpUnlessNumberLiteral or
  // kLoopTestNumberLiteral
  kJumpUnlessVariableLiteral = 192,
  kLoopTestVariableLiteral = 193,
  // variable: left, right -> ; the Number operation, then kPopIntoVariable
  kAddNumberInto = 194,
  kSubtractNumberInto = 195,
  kMultiplyNumberInto = 196,
  // u8 the opcode of a comparison, constant, target: left -> ; kCompareWithConstant, then kJumpIfFalse
  kJumpUnlessConstant = 197,
  // variable, f64, u8 FLNumberTest, f64, target: -> ; kModuloVariableLiteral, then kJumpUnlessNumberLiteral
  kJumpUnlessVariableModulo = 198,
  // object: left -> result; kCurrentValue of the right operand, a field of Number type, then kMultiplyNumber
  kMultiplyNumberField = 199,
  // variable, object: -> result; kPushVariable of the left operand, then kMultiplyNumberField
  kMultiplyVariableField = 200,
  // variable: left, right -> ; kAddNumberInto and the like, of an assignment whose left operand, pushed
  // before the right one's code, is the value of this variable. While the variable still holds what was
  // pushed, the operation takes its left operand from the variable.
  kAddNumberIntoLeft = 201,
  kSubtractNumberIntoLeft = 202,
  kMultiplyNumberIntoLeft = 203,
  // object: -> value, as kCurrentNumberValue, kMultiplyNumberField and kMultiplyVariableField, in a loop. The
  // number that a reader lent by the host gives for one of the first four objects of the code is kept for the
  // rest of the run, and taken again in place of another read: the current record stays where it is until a
  // run ends.
  kKeptCurrentValue = 204,
  kMultiplyNumberKeptField = 205,
  kMultiplyVariableKeptField = 206,  // variable, object
  // object: -> value; kCurrentValue of a field of Number type, whose reader's number is pushed in place
  kCurrentNumberValue = 207,

  // No instruction, like every byte that is not named here. The largest byte has a name so that a switch can
  // give each byte a case.
  kLastByte = 255,
};

// What a branch on two numbers tests: a comparison, or the opposite of one, as kNot would make it.
enum class FLNumberTest : uint8_t { kEqual, kLess, kGreater, kNotEqual, kNotLess, kNotGreater };

constexpr bool IsComparison(FLOpcode opcode) {
  return opcode >= FLOpcode::kEqualNumber && opcode <= FLOpcode::kInStringRangeArray;
}

}  // namespace dictdriver
