/*
 * Gives each reason for a failed compile a constant number, grouped by the stage that reports it:
 * 29121 to 29159, 29185 to 29277 and 29301 to 29304. The struct holds no state and serves only as
 * a scope for the names. Since a number also selects the message, changing one changes what the
 * user reads, and a new one needs a text of its own. The runs have gaps, so a code cannot be
 * worked out from its neighbour.
 */
#pragma once

#include "tolib/error_code.h"

namespace dictdriver {

// Why a formula does not compile. The codes are also the ids of their texts in the language module.
struct FLCompileError {
  // Scanner and parsers.
  static constexpr CSErrorCode kUnclosedApostrophe{29121};
  // Each kind of delimiter has its own code, as do kUnclosedBrace and kUnclosedDateLiteral, so the
  // message can tell which one was left open.
  static constexpr CSErrorCode kUnclosedQuote{29122};
  static constexpr CSErrorCode kUnclosedBrace{29123};
  static constexpr CSErrorCode kStringLiteralTooLong{29124};
  static constexpr CSErrorCode kReferenceTooLong{29125};
  // 29126 is skipped, so this does not follow on directly from kReferenceTooLong.
  static constexpr CSErrorCode kWordTooLong{29127};
  // One code serves for different keywords, because the keyword travels with the error as text.
  // The other codes marked "text:" work the same way, and whoever reports one has to supply that
  // text.
  static constexpr CSErrorCode kKeywordExpected{29128};  // text: the keyword
  // Parentheses and brackets, opening and closing, have four separate codes, so the one reported
  // must match the sign that was expected.
  static constexpr CSErrorCode kOpenParenthesisExpected{29129};
  static constexpr CSErrorCode kOpenBracketExpected{29130};
  static constexpr CSErrorCode kCloseParenthesisExpected{29131};
  static constexpr CSErrorCode kCloseBracketExpected{29132};
  static constexpr CSErrorCode kSyntaxError{29133};
  static constexpr CSErrorCode kUnknownObject{29134};
  static constexpr CSErrorCode kBooleanRange{29135};
  static constexpr CSErrorCode kVariableRedeclared{29136};
  static constexpr CSErrorCode kVariableNameExpected{29137};
  static constexpr CSErrorCode kTextAfterFormula{29138};
  static constexpr CSErrorCode kTypeNameExpected{29139};  // text: an example of a type
  static constexpr CSErrorCode kDateLiteralTooLong{29140};
  static constexpr CSErrorCode kInvalidDateLiteral{29141};
  static constexpr CSErrorCode kUnclosedDateLiteral{29142};
  static constexpr CSErrorCode kStatementExpected{29143};
  static constexpr CSErrorCode kFunctionNameExpected{29144};
  static constexpr CSErrorCode kEqualsExpected{29145};
  // Not interchangeable with kVariableRedeclared, 29136: the two select different messages.
  static constexpr CSErrorCode kNameAlreadyDeclared{29146};
  static constexpr CSErrorCode kLineEndExpected{29147};
  static constexpr CSErrorCode kWrongNextVariable{29148};
  static constexpr CSErrorCode kAssignmentExpected{29149};
  static constexpr CSErrorCode kColonExpected{29150};
  static constexpr CSErrorCode kArraySizeWithoutType{29151};
  static constexpr CSErrorCode kComparisonExpected{29152};
  static constexpr CSErrorCode kOwnFunctionNameExpected{29154};  // text: that name
  static constexpr CSErrorCode kOnlyLocalsInFunction{29155};
  static constexpr CSErrorCode kInvalidLoopLimit{29156};
  static constexpr CSErrorCode kMissingLibraryFunction{29157};
  static constexpr CSErrorCode kMissingRavdexFunction{29158};
  // The last number of the scanner and parsers. 29160 to 29184 are not used here before the type
  // checker's run begins.
  static constexpr CSErrorCode kEndStatementExpected{29159};  // text: the statement

  // Type checker.
  static constexpr CSErrorCode kNumberRequired{29185};
  static constexpr CSErrorCode kCurrencyRequired{29186};
  static constexpr CSErrorCode kBooleanRequired{29187};
  static constexpr CSErrorCode kDateRequired{29188};
  static constexpr CSErrorCode kStringRequired{29189};
  // The codes for a required type are grouped by shape: simple types from 29185, ranges from here,
  // arrays from 29194. The distance between shapes varies, so pick codes by name: a number goes
  // from 29185 to 29191, six further, but a date from 29188 to 29193, only five.
  static constexpr CSErrorCode kNumberRangeRequired{29191};
  static constexpr CSErrorCode kCurrencyRangeRequired{29192};
  static constexpr CSErrorCode kDateRangeRequired{29193};
  static constexpr CSErrorCode kNumberArrayRequired{29194};
  static constexpr CSErrorCode kCurrencyArrayRequired{29195};
  static constexpr CSErrorCode kBooleanArrayRequired{29196};
  static constexpr CSErrorCode kDateArrayRequired{29197};
  static constexpr CSErrorCode kStringArrayRequired{29198};
  static constexpr CSErrorCode kWrongShape{29199};
  // For a place where either of two types would do. Its array counterpart,
  // kNumberOrCurrencyArrayRequired, stands apart at 29204.
  static constexpr CSErrorCode kNumberOrCurrencyRequired{29200};
  static constexpr CSErrorCode kOperandsMismatch{29201};
  static constexpr CSErrorCode kInvalidOperand{29202};
  static constexpr CSErrorCode kNotSubscriptable{29203};
  static constexpr CSErrorCode kNumberOrCurrencyArrayRequired{29204};
  static constexpr CSErrorCode kWrongArgumentType{29206};
  static constexpr CSErrorCode kNotSummarizable{29207};
  static constexpr CSErrorCode kFieldRequired{29208};
  static constexpr CSErrorCode kNotGroupable{29209};
  static constexpr CSErrorCode kGroupConditionNotAllowed{29210};
  static constexpr CSErrorCode kGroupConditionNotString{29211};
  static constexpr CSErrorCode kUnknownGroupCondition{29212};
  static constexpr CSErrorCode kUnknownGroup{29213};
  static constexpr CSErrorCode kSummaryUnavailable{29214};
  static constexpr CSErrorCode kSpecialFieldUnavailable{29215};
  static constexpr CSErrorCode kTooManyArguments{29216};
  static constexpr CSErrorCode kTooFewArguments{29217};
  static constexpr CSErrorCode kArrayLiteralTooLong{29218};
  // The counterpart for arrays is kResultIsArray, 29224, which does not follow directly.
  static constexpr CSErrorCode kResultIsRange{29219};
  static constexpr CSErrorCode kConditionNotBoolean{29220};
  static constexpr CSErrorCode kArrayNotAllowed{29223};
  static constexpr CSErrorCode kResultIsArray{29224};
  // Distinct from kCircularSummary, 29277, which has its own message.
  static constexpr CSErrorCode kCircularReference{29226};
  static constexpr CSErrorCode kBlobNotAllowed{29228};
  static constexpr CSErrorCode kNoPreviousOrNextValue{29229};
  static constexpr CSErrorCode kVariableRequired{29230};
  static constexpr CSErrorCode kCannotDeclareVariable{29231};
  static constexpr CSErrorCode kVariableTypeInUse{29232};
  static constexpr CSErrorCode kConflictingEvaluationTimes{29233};
  static constexpr CSErrorCode kReferenceTooEarly{29234};
  static constexpr CSErrorCode kFormulaTooEarly{29235};
  static constexpr CSErrorCode kFunctionTooEarly{29236};
  static constexpr CSErrorCode kUnsupportedConstruct{29238};
  static constexpr CSErrorCode kElseRequired{29239};
  static constexpr CSErrorCode kDefaultAttributeType{29242};
  static constexpr CSErrorCode kGroupNameUnavailable{29243};
  // The required types go on here for time and date-time, with the range of strings among them.
  // They are apart from the run that starts at 29185, so a switch over types has to draw on both
  // places.
  static constexpr CSErrorCode kTimeRequired{29244};
  static constexpr CSErrorCode kDateTimeRequired{29245};
  static constexpr CSErrorCode kTimeRangeRequired{29246};
  static constexpr CSErrorCode kDateTimeRangeRequired{29247};
  static constexpr CSErrorCode kStringRangeRequired{29249};
  static constexpr CSErrorCode kTimeArrayRequired{29250};
  static constexpr CSErrorCode kDateTimeArrayRequired{29251};
  // Number, Boolean and string have a code of this kind; the other types have none here.
  static constexpr CSErrorCode kResultNotNumber{29253};
  static constexpr CSErrorCode kResultNotBoolean{29254};
  static constexpr CSErrorCode kResultNotString{29255};
  static constexpr CSErrorCode kDefaultAttributeNotAllowed{29257};
  static constexpr CSErrorCode kNoContextValues{29258};
  static constexpr CSErrorCode kPercentileOutOfRange{29259};
  static constexpr CSErrorCode kCountOutOfRange{29260};
  static constexpr CSErrorCode kSharedVariableNotAllowed{29261};
  static constexpr CSErrorCode kResultUndetermined{29262};
  static constexpr CSErrorCode kArrayRequired{29263};
  static constexpr CSErrorCode kElementOfNonArray{29264};
  static constexpr CSErrorCode kUnknownContextValue{29265};
  static constexpr CSErrorCode kFunctionNotAllowedInFunction{29266};
  static constexpr CSErrorCode kReferenceInFunction{29267};
  static constexpr CSErrorCode kDefaultNotConstant{29268};
  static constexpr CSErrorCode kFunctionResultUndetermined{29269};  // text: the function's name
  static constexpr CSErrorCode kCustomFunctionInvalid{29270};
  static constexpr CSErrorCode kUnknownAlert{29271};
  // Two pairs follow, usable and then evaluable, each with the code for a field before the one for
  // an object.
  static constexpr CSErrorCode kFieldNotUsable{29272};
  static constexpr CSErrorCode kObjectNotUsable{29273};
  static constexpr CSErrorCode kFieldNotEvaluable{29274};
  static constexpr CSErrorCode kObjectNotEvaluable{29275};
  static constexpr CSErrorCode kOnlyLocalsAllowed{29276};
  static constexpr CSErrorCode kCircularSummary{29277};

  // Code generator.
  static constexpr CSErrorCode kCannotGenerateCode{29301};
  // Three separate codes concern a misplaced exit. They belong to the code generator, so they
  // carry numbers from its run and not from the parsers'.
  static constexpr CSErrorCode kExitOutsideLoop{29302};
  static constexpr CSErrorCode kExitWrongLoop{29303};
  static constexpr CSErrorCode kExitOutsideFor{29304};
};

}  // namespace dictdriver
