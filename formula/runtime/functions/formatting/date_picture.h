// Pictures of dates and times, such as "dd MMM yyyy" and "hh:mm tt".
#pragma once

#include <cstdint>
#include <optional>

#include "formula/runtime/functions/formatting/twelve_hour_clock.h"
#include "platform/text.h"
#include "tolib/date_time_pair.h"

namespace dictdriver {

// Which letters begin a token; the others stand for themselves.
struct PictureKinds {
  bool date = false;  // y, M, d
  bool time = false;  // h, H, m, s, t
};

// The tokens of a null half write nothing. Stops once the text is longer than a formula's may be.
// Nothing when a quote is not closed or a run of letters is no token.
std::optional<CString> FormatWithDatePicture(DateTimePair moment, TextView picture, PictureKinds kinds,
                                             Designators designators);

// The room, in characters, that the compiler allows for the picture's text; the most there is for a malformed
// one.
uint32_t MeasureDatePicture(TextView picture, uint32_t designator_length, bool date_tokens, bool time_tokens);

}  // namespace dictdriver
