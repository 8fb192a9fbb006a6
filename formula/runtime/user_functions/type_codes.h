// Translates between the codes of user function libraries and those of the formula language.
#pragma once

#include <cstdint>

#include "dictdriver/user_functions.h"
#include "formula/core/value_type.h"

namespace dictdriver {

// No type for a code that is not a result type.
FLValueType MapUFTypeToValueType(UFResultType type);

// UF_ARG_NONE for a type that cannot be an argument.
UFArgumentType MapValueTypeToUFType(FLValueType type);

// The code under which a value of `type` is passed for a parameter declared as `parameter`; UF_ARG_NONE when
// the parameter does not take it.
UFArgumentType UFTypeAsSent(FLValueType type, UFArgumentType parameter);

// Libraries mark the bounds that are excluded, the language those that are included.
constexpr uint8_t MapUFRangeFlagsToFL(uint8_t flags) {
  constexpr int kExclusions = UF_UPPER_EXCLUDED | UF_LOWER_EXCLUDED;
  return (flags ^ kExclusions) & (kExclusions | UF_NO_UPPER_BOUND | UF_NO_LOWER_BOUND);
}

constexpr uint8_t MapFLRangeFlagsToUF(uint8_t flags) { return MapUFRangeFlagsToFL(flags); }

}  // namespace dictdriver
