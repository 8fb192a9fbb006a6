#pragma once

#include <exception>

#include "platform/contracts/xbase.h"

namespace dictdriver::xbase {

// Carries a result to the entry point, which answers it.
struct Failure : std::exception {
  explicit Failure(XBaseResult code) : result(code) {}
  XBaseResult result;
};

inline void Expect(bool condition, XBaseResult otherwise = XBaseResult::kBadArgument) {
  if (!condition) throw Failure(otherwise);
}

}  // namespace dictdriver::xbase
