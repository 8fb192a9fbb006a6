// Each replaces the top two values by the result. What is null stays null, and a difference with it is 0.
#pragma once

#include "formula/runtime/runtime.h"

namespace dictdriver {

enum class FLShift { kBack = -1, kForward = 1 };

bool ShiftDate(FLRuntime& runtime, FLShift direction);      // by whole days
bool ShiftTime(FLRuntime& runtime, FLShift direction);      // by whole seconds, round the clock
bool ShiftDateTime(FLRuntime& runtime, FLShift direction);  // by days with a fraction

bool JoinDateAndTime(FLRuntime& runtime);

bool SubtractDates(FLRuntime& runtime);
bool SubtractTimes(FLRuntime& runtime);  // never negative: it wraps at midnight
bool SubtractDateTimes(FLRuntime& runtime);

}  // namespace dictdriver
