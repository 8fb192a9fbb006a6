// The limits of the formula language.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/thread_stack.h"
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

// Nesting also ends where less than this would be left of the thread's stack: a compile fails there as a text
// nested too deeply does, a run as one whose stack is full. The parser leaves room for the scanner, with the
// host's answers to the names, and for unwinding the error. A compile that needs another formula compiled,
// and a run inside another, leave room for all that a compile or a run does without nesting: the later
// stages, the built-in functions and the host's answers.
inline constexpr size_t kParserStackReserve = (size_t{16} << 10) * platform::kStackFrameScale;
inline constexpr size_t kFormulaStackReserve = (size_t{64} << 10) * platform::kStackFrameScale;

// Whether a stage may go one level deeper, and still leave `reserve`.
inline bool HasStackRoom(size_t reserve) { return platform::StackRoom() >= reserve; }

// Loop tests in one run, unless the formula sets another limit.
inline constexpr uint32_t kDefaultLoopLimit = 100000;

// Dates are computed only in the years 1 to 9999.
inline constexpr DayNumber kFirstFormulaDay = 1721423;
constexpr bool IsFormulaDay(int64_t day) { return day >= kFirstFormulaDay && day <= kLastDay; }

}  // namespace dictdriver
