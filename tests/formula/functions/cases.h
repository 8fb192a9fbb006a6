#pragma once

#include <initializer_list>

#include "tests/kit/formula_cases.h"

namespace dictdriver {

// Like kit::ExpectResults, with two more kinds of result: "~1.25" is a number that rounds to those digits,
// and "argument 3" or "arguments 1, 2" is the error about those arguments.
void ExpectCases(kit::FormulaHost& host, std::initializer_list<kit::Case> cases);

// With a host of its own.
void ExpectCases(std::initializer_list<kit::Case> cases);
void ExpectCases(const FLFormatOptions& options, std::initializer_list<kit::Case> cases);

}  // namespace dictdriver
