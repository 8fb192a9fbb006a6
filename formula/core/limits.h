// The limits of the formula language.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tolib/dates.h"

namespace dictdriver {

// In UTF-16 units.
inline constexpr size_t kMaxFormulaTextLength = 65534;

// The byte size, terminator included, of a text whose length is not known at compile time.
inline constexpr uint32_t kMaxFormulaTextSize = 0x1FFFE;

inline constexpr size_t kMaxFormulaArrayLength = 1000;

// Values on the stack: room for the longest array literal and a few operands.
inline constexpr size_t kFormulaStackSize = 1010;

// Runs inside one another: custom functions, alerts, and formulas that the host evaluates for a reference.
inline constexpr size_t kMaxNestedRuns = 1000;

// Loop tests in one run, unless the formula sets another limit.
inline constexpr uint32_t kDefaultLoopLimit = 100000;

// Dates are computed only in the years 1 to 9999.
inline constexpr DayNumber kFirstFormulaDay = 1721423;
constexpr bool IsFormulaDay(int64_t day) { return day >= kFirstFormulaDay && day <= kLastDay; }

}  // namespace dictdriver
