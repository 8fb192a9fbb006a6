/*
 * Names the failures of a run as compile-time constants, so that the code that reports one and the
 * lookup of its text share one number. The numbers rise from 29313 to 29363 with some left out.
 * Because a text is found by the number alone, renumbering a constant or closing a gap would pair
 * a failure with the wrong text.
 */
#pragma once

#include "tolib/error_code.h"

namespace dictdriver {

// Why a run fails. The codes are also the ids of their texts in the language module.
struct FLRuntimeError {
  static constexpr CSErrorCode kNumericOverflow{29313};
  static constexpr CSErrorCode kDivisionByZero{29314};
  static constexpr CSErrorCode kYearOutOfRange{29315};
  static constexpr CSErrorCode kMonthOutOfRange{29316};
  static constexpr CSErrorCode kDayOutOfRange{29317};
  static constexpr CSErrorCode kInvalidDayCount{29318};
  static constexpr CSErrorCode kStringTooLong{29319};
  static constexpr CSErrorCode kStringSubscript{29320};
  static constexpr CSErrorCode kArraySubscript{29321};
  static constexpr CSErrorCode kStackFull{29322};
  // 29323 is skipped before this code, so codes cannot be derived by counting: this is the
  // eleventh constant, yet it lies eleven, not ten, above kNumericOverflow.
  static constexpr CSErrorCode kInvalidDecimals{29324};
  static constexpr CSErrorCode kNotNumeric{29325};
  static constexpr CSErrorCode kWordsModuleMissing{29326};
  static constexpr CSErrorCode kWordsModuleInvalid{29327};
  static constexpr CSErrorCode kInvalidRepeatCount{29328};
  static constexpr CSErrorCode kUserFunctionFailed{29329};  // text: the module's own text
  static constexpr CSErrorCode kEvaluationFailed{29331};
  static constexpr CSErrorCode kHourOutOfRange{29334};
  static constexpr CSErrorCode kMinuteOutOfRange{29335};
  static constexpr CSErrorCode kSecondOutOfRange{29336};
  static constexpr CSErrorCode kBadNumberFormat{29337};
  static constexpr CSErrorCode kBadDateFormat{29338};
  static constexpr CSErrorCode kBadTimeFormat{29339};
  static constexpr CSErrorCode kBadDateTimeFormat{29340};
  static constexpr CSErrorCode kInvalidCompareMode{29341};
  static constexpr CSErrorCode kInvalidLength{29342};
  static constexpr CSErrorCode kInvalidStart{29343};
  static constexpr CSErrorCode kInvalidColorComponent{29345};
  static constexpr CSErrorCode kNoBusinessCalendar{29346};
  static constexpr CSErrorCode kBusinessDaysFailed{29347};
  static constexpr CSErrorCode kBusinessCalendarFailed{29348};
  static constexpr CSErrorCode kLogOfNonPositive{29349};
  static constexpr CSErrorCode kRootOfNegative{29350};
  static constexpr CSErrorCode kRateNotFound{29351};
  static constexpr CSErrorCode kLoopLimitExceeded{29352};
  static constexpr CSErrorCode kInvalidArraySize{29353};
  // The id of a text with places to fill in. The failure itself is reported as kInvalidArgument,
  // whose message is made from this text, kArgumentNotLessText or kArgumentGreaterText.
  static constexpr CSErrorCode kArgumentOutOfDomainText{29354};
  static constexpr CSErrorCode kInvalidArgument{29355};  // text: one of the three "Text" messages, filled in
  static constexpr CSErrorCode kInconsistentArguments{29356};  // text: the function's name
  static constexpr CSErrorCode kCashFlowSigns{29357};          // text: the function's name
  static constexpr CSErrorCode kCustomFunctionFailed{29358};   // text: the function's name
  // A text for kInvalidArgument, like kArgumentOutOfDomainText.
  static constexpr CSErrorCode kArgumentNotLessText{29359};
  static constexpr CSErrorCode kArgumentGreaterText{29360};
  static constexpr CSErrorCode kArrayLengthsDiffer{29361};  // text: the function's name
  static constexpr CSErrorCode kYieldNotFound{29362};
  static constexpr CSErrorCode kInvalidWordsOption{29363};
};

}  // namespace dictdriver
