// Conversion between any two value types, for callers that know the types only at run time.
#pragma once

#include <cstddef>
#include <span>

#include "dictdriver/status.h"
#include "driver/values/scalar.h"

namespace dictdriver::driver {

// How the source is encoded if it is a text.
enum class SourceText : bool { kUtf16, kAnsi };

// DB_INVALID_ARGUMENT for a source without data and for a blob or no type as destination; DB_BUFFER_TOO_SMALL
// unless a type of fixed size fits (a text is cut to fit); DB_CONVERSION_NOT_SUPPORTED, after which a number
// is zero and a date is none, while an integer or a text is untouched.
DbStatus ConvertDriverValue(ScalarView source, SourceText encoding, DbValueType type,
                            std::span<std::byte> destination);

// Unless it is `exact`, the size for a text made from another type is an upper bound.
enum class SizeEstimate : bool { kUpperBound, kExact };

// These two fail with the statuses above.
size_t ConvertedSizeNeeded(ScalarView source, SourceText encoding, DbValueType type, SizeEstimate estimate);
Scalar ConvertDriverValueToNew(ScalarView source, SourceText encoding, DbValueType type);

}  // namespace dictdriver::driver
