#pragma once

#include <cstdint>

namespace dictdriver {

// What a token or a node of the parse tree is. Where a kind has children, the comment names the first and
// the second. The tests at the end of the file rely on the order.
enum class FLNodeKind : uint8_t {
  // Only ever tokens.
  kNothing,  // a character that starts no token
  kEndOfText,
  kLineEnd,
  kUnknownWord,
  kOpenParenthesis,
  kCloseParenthesis,
  kOpenBracket,
  kCloseBracket,
  kColon,
  kGreaterOrEqual,
  kLessOrEqual,
  kNotEqual,
  kIs,
  kShared,
  kGlobal,
  kLocal,
  kDim,
  kAs,
  kNumberType,
  kCurrencyType,
  kBooleanType,
  kDateType,
  kTimeType,
  kDateTimeType,
  kStringType,
  kRange,
  kArray,
  kThen,
  kElse,
  kElseIf,
  kEnd,
  kDo,
  kWhile,
  kUntil,
  kLoop,
  kWend,
  kStep,
  kNext,
  kExit,
  kSelect,
  kCase,
  kDefault,
  kOption,
  kPreserve,
  kRem,
  kLet,
  kCallKeyword,

  // Leaves.
  kLiteral,  // a simple value or a range
  kHostReference,
  kAlertReference,
  kFunctionName,
  kVariable,  // a declaration, or the target of an assignment

  // Operators: left operand, right operand. The parsers write >=, <= and <> with kNot.
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kIntegerDivide,
  kModulo,
  kPercent,
  kPower,
  kConcatenate,
  kEqual,
  kLess,
  kGreater,
  kIn,
  kLike,
  kStartsWith,
  kAnd,
  kOr,
  kXor,
  kEqv,
  kImp,
  kTo,
  kToExcludingLower,
  kToExcludingUpper,
  kToExcludingBoth,

  // Prefix operators: operand.
  kNot,
  kUnaryPlus,
  kNegate,
  kUpTo,
  kUpToExcluding,
  kUpFrom,
  kUpFromExcluding,

  // Conversions: operand. All but the first are put in by the checker alone.
  kToCurrency,
  kRangeToCurrency,
  kArrayToCurrency,
  kRangeArrayToCurrency,
  kToStartOfDay,
  kToEndOfDay,
  kRangeToDateTime,
  kArrayToDateTime,
  kRangeArrayToDateTime,
  kValueToRange,
  kArrayToRangeArray,
  kValueToArray,

  // Other expressions.
  kList,               // element, the rest or the last element
  kArrayLiteral,       // list
  kCall,               // function name, list or nothing
  kSubscript,          // value, index
  kVariableSubscript,  // variable, index
  kVariableValue,      // variable
  kIf,                 // condition, branches
  kBranches,           // then value, else value or nothing

  // Calls that the checker has resolved: nothing, host reference.
  kEvaluateAfter,
  kPreviousValue,
  kNextValue,
  kPreviousIsNull,
  kIsNull,
  kNextIsNull,
  // Nothing, alert reference.
  kIsAlertEnabled,
  kIsAlertTriggered,
  kAlertMessage,

  // Statements. Each has a value too.
  kSequence,           // earlier statements, later statements
  kAssignment,         // variable, value
  kElementAssignment,  // list of variable and index, value
  kReDim,              // variable, size
  kReDimPreserve,      // variable, size
  kWhileLoop,          // condition, body
  kWendLoop,           // condition, body; Exit cannot leave it
  kDoLoop,             // body, condition
  kFor,                // list of start, limit and step; body
  kForStart,           // variable, value
  kExitLoop,
  kExitFor,
  kExitFunction,
  kLoopLimit,  // integer literal
  kFunction,   // list of parameters or nothing, body
  kOptional,   // parameter, default value
};

constexpr bool IsStatement(FLNodeKind kind) { return kind >= FLNodeKind::kSequence; }

// Binary and prefix operators, and conversions.
constexpr bool IsOperator(FLNodeKind kind) {
  return kind >= FLNodeKind::kAdd && kind <= FLNodeKind::kValueToArray;
}

constexpr bool IsLoop(FLNodeKind kind) { return kind >= FLNodeKind::kWhileLoop && kind <= FLNodeKind::kFor; }

constexpr bool IsConversion(FLNodeKind kind) {
  return kind >= FLNodeKind::kToCurrency && kind <= FLNodeKind::kValueToArray;
}

}  // namespace dictdriver
