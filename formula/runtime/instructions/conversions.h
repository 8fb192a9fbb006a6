// The implicit conversions, each in place on the top value, which must be of the type `from`.
#pragma once

#include "formula/runtime/runtime.h"

namespace dictdriver {

// A value becomes the range that holds just that value.
bool ConvertToRange(FLRuntime& runtime);
bool ConvertToRangeArray(FLRuntime& runtime);

bool ConvertToCurrency(FLRuntime& runtime, FLValueType from);

// A day becomes its first second, and a range of days the range of all their seconds.
bool ConvertToDateTime(FLRuntime& runtime, FLValueType from);
bool ConvertToDayEnd(FLRuntime& runtime);

// Makes every number in a value of any shape a Number, or every one a Currency.
void RetagNumbers(FLValue& value, FLValueTag tag);

}  // namespace dictdriver
