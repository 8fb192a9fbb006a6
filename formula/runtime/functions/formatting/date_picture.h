// Pictures of dates and times, such as "dd MMM yyyy" and "hh:mm tt".
#pragma once

#include <cstdint>
#include <optional>

#include "formula/runtime/functions/formatting/twelve_hour_clock.h"
#include "platform/text.h"
#include "tolib/date_time_pair.h"

namespace dictdriver {

// Runs of y, M and d are the tokens of a date, and runs of h, H, m, s and t those of a time. Letters of a
// half that the value lacks stand for themselves; the tokens of a half that is null write nothing. Each stops
// once the text is longer than a formula's may be, and answers nothing when a quote is not closed or a run of
// letters is no token.
std::optional<CString> FormatDateWithPicture(DayNumber day, TextView picture);
std::optional<CString> FormatTimeWithPicture(SecondsOfDay seconds, TextView picture, Designators designators);
std::optional<CString> FormatDateTimeWithPicture(DateTimePair moment, TextView picture,
                                                 Designators designators);

// The room, in characters, that the compiler allows for the picture's text; the most there is for a malformed
// one.
uint32_t MeasureDatePicture(TextView picture, uint32_t designator_length, bool date_tokens, bool time_tokens);

}  // namespace dictdriver
