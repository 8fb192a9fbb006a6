#pragma once

#include <optional>

#include "formula/core/format_options.h"
#include "platform/text.h"
#include "tolib/dates.h"

namespace dictdriver {

// A part that the format leaves out is empty.
struct DateParts {
  CString year;
  CString month;
  CString day;
  CString day_of_week;
};

// In the format's calendar, or in the Gregorian one when the user's locale does not offer that.
// Nothing when a style code means nothing.
std::optional<DateParts> FormatDateParts(DayNumber day, const FLDateFormat& format);

}  // namespace dictdriver
