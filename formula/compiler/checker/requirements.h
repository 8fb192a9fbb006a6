// Demands on the type of a checked node. One that is not met throws a CompileFailure at the node.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/parse_node.h"

namespace dictdriver {

class TypeSet {
 public:
  constexpr TypeSet(std::initializer_list<FLValueType> types = {}) {
    for (const FLValueType type : types) Add(type);
  }

  constexpr void Add(FLValueType type) { bits_ |= BitOf(type); }
  constexpr bool Contains(FLValueType type) const { return (bits_ & BitOf(type)) != 0; }

 private:
  static constexpr uint32_t BitOf(FLValueType type) { return uint32_t{1} << static_cast<uint32_t>(type); }

  uint32_t bits_ = 0;
};

inline constexpr TypeSet kAmountTypes = {FLValueType::kNumber, FLValueType::kCurrency};
inline constexpr TypeSet kAmountArrayTypes = {FLValueType::kNumberArray, FLValueType::kCurrencyArray};
inline constexpr TypeSet kSimpleTypes = {FLValueType::kNumber, FLValueType::kCurrency, FLValueType::kBoolean,
                                         FLValueType::kDate,   FLValueType::kTime,     FLValueType::kDateTime,
                                         FLValueType::kString};

// The error that asks for a value of that type.
CSErrorCode TypeRequiredError(FLValueType type);

// An array of an accepted type is told that it is an array; anything else gets `error`.
void Require(const FLParseNode& node, TypeSet accepted, CSErrorCode error);
void RequireExactly(const FLParseNode& node, TypeSet accepted, CSErrorCode error);

// Only for a simple type does an array of it get the error of its own.
void RequireType(const FLParseNode& node, FLValueType type);

inline void RequireNumber(const FLParseNode& node) { RequireType(node, FLValueType::kNumber); }
inline void RequireBoolean(const FLParseNode& node) { RequireType(node, FLValueType::kBoolean); }
inline void RequireNumeric(const FLParseNode& node) {
  Require(node, kAmountTypes, FLCompileError::kNumberOrCurrencyRequired);
}
inline void RequireString(const FLParseNode& node) { RequireType(node, FLValueType::kString); }
inline void RequireDate(const FLParseNode& node) {
  Require(node, {FLValueType::kDate, FLValueType::kDateTime}, FLCompileError::kDateRequired);
}
inline void RequireNumericArray(const FLParseNode& node) {
  RequireExactly(node, kAmountArrayTypes, FLCompileError::kNumberOrCurrencyArrayRequired);
}
inline void RequireDateArray(const FLParseNode& node) {
  RequireExactly(node, {FLValueType::kDateArray, FLValueType::kDateTimeArray},
                 FLCompileError::kDateTimeArrayRequired);
}
inline void RequireStringArray(const FLParseNode& node) { RequireType(node, FLValueType::kStringArray); }
inline void RequireSimpleValue(const FLParseNode& node) {
  Require(node, kSimpleTypes, FLCompileError::kWrongShape);
}

FLHostObject& RequireReference(const FLParseNode& node);
const CString& RequireStringLiteral(const FLParseNode& node,
                                    CSErrorCode error = FLCompileError::kStringRequired);

}  // namespace dictdriver
