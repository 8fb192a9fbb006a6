#pragma once

#include <cstdint>

namespace dictdriver {

// The two ways of writing a formula.
enum class FLSyntax : uint32_t {
  kNative = 0,  // numberVar x := 1; x + 1
  kBasic = 1,   // Dim x As Number : formula = x + 1
};

}  // namespace dictdriver
