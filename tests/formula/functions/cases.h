// Tables of formulas and what they give.
#pragma once

#include <initializer_list>
#include <string_view>

#include "tests/kit/formula_host.h"

namespace dictdriver {

// `expected` is written as FormulaHost::Run writes it, with two additions: "~1.25" is a number that rounds to
// those digits, and "argument 3" or "arguments 1, 2" is the error about those arguments.
struct FormulaCase {
  std::string_view formula;
  std::string_view expected;
};

void ExpectCases(kit::FormulaHost& host, std::initializer_list<FormulaCase> cases);

// With a host of its own.
void ExpectCases(std::initializer_list<FormulaCase> cases);
void ExpectCases(const FLFormatOptions& options, std::initializer_list<FormulaCase> cases);

}  // namespace dictdriver
