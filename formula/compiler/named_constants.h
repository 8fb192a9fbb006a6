#pragma once

#include <span>

#include "formula/core/function_id.h"
#include "platform/text.h"

namespace dictdriver {

// A function without arguments whose calls the checker turns into Number literals.
struct NamedConstant {
  FLFunctionId id;
  TextView name;
  double scaled_value;
};

// In the order of their ids.
std::span<const NamedConstant> NamedConstants();

// Null for any other function.
const NamedConstant* FindNamedConstant(FLFunctionId id);

}  // namespace dictdriver
