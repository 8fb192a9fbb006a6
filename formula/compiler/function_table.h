// The names and signatures of the built-in functions. Named constants have a table of their own.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "formula/core/function_id.h"
#include "formula/core/value_type.h"
#include "platform/text.h"

namespace dictdriver {

// What a function takes in one place.
enum class Parameter : uint8_t {
  kAbsent,
  kAnyValue,  // left to a rule of the function's own
  kNumberValue,
  kCountValue,  // a Number; a whole literal is passed as an integer
  kAmount,      // a Number or a Currency
  kTruth,
  kText,
  kDayValue,   // a Date or a DateTime
  kMoment,     // the same, passed as a DateTime
  kTimeOfDay,  // a Time or a DateTime
  kNumberOrText,
  kNumberSource,    // an amount, a Boolean or a String
  kCurrencySource,  // an amount or a String

  // Like the rest below, these refuse an array with the same error as any other wrong type.
  kOnlyNumber,
  kOnlyDate,
  kOnlyTime,
  kOnlyText,

  // Arrays.
  kNumbers,
  kAmounts,
  kMoments,
  kTexts,
  kAnyArray,
};

struct ParameterList {
  static constexpr size_t kCapacity = 9;

  constexpr size_t size() const { return std::ranges::find(kinds, Parameter::kAbsent) - kinds.begin(); }

  std::array<Parameter, kCapacity> kinds = {};
  uint8_t optional = 0;  // so many may be left out, from the end
  bool is_open = false;  // the function's own rule counts its arguments
};

struct FunctionSignature {
  static constexpr FLValueType kTypeOfFirstArgument = FLValueType::kUndetermined;

  FLFunctionId id;
  std::array<TextView, 3> names;  // those that both syntaxes know; the rest are empty
  FLValueType result;             // kNone when the function's own rule finds it
  ParameterList parameters;
};

// In the order of their ids.
std::span<const FunctionSignature> FunctionSignatures();

// Null for a named constant.
const FunctionSignature* FindFunctionSignature(FLFunctionId id);

constexpr bool IsBetween(FLFunctionId id, FLFunctionId first, FLFunctionId last) {
  return id >= first && id <= last;
}

constexpr bool IsSummaryFunction(FLFunctionId id) {
  return IsBetween(id, FLFunctionId::kSum, FLFunctionId::kPercentOfDistinctCount);
}

constexpr bool DependsOnCurrentDate(FLFunctionId id) {
  using enum FLFunctionId;
  return id == kTimer || IsBetween(id, kCurrentTime, kCurrentDateTime) ||
         IsBetween(id, kWeekToDateFromSun, kLastYearYTD);
}

// Whether the result follows from the arguments alone.
constexpr bool IsPureFunction(FLFunctionId id) {
  using enum FLFunctionId;
  return IsBetween(id, kRemainder, kLog) || IsBetween(id, kRoman, kDistinctCount) ||
         IsBetween(id, kCDate, kTimeSerial) || IsBetween(id, kHour, kSecond) || IsBetween(id, kYear, kAscW) ||
         id == kColor;
}

constexpr bool IsCustomFunctionCallable(FLFunctionId id) {
  using enum FLFunctionId;
  return IsBetween(id, kRemainder, kLog) || IsBetween(id, kRoman, kDistinctCount) ||
         IsBetween(id, kCDate, kBoldItalic) || id == kCustomFunction;
}

}  // namespace dictdriver
