#pragma once

#include <cstdint>
#include <optional>

#include "platform/civil_time.h"
#include "platform/locale.h"
#include "platform/text.h"

namespace dictdriver::platform {

// At least one half is present.
struct ParsedDateTime {
  std::optional<CivilDate> date;
  std::optional<int32_t> seconds_of_day;

  // A missing half counts as zero.
  DATE ToOleDate() const;
};

// Reads a date, a time, or both in either order.
//
// A date is three numbers in the locale's order (m/d/y in US English) or y-m-d, or it has a month name, in
// English or the locale's language, before or after the day. Day and month change places when the month is
// impossible. The two-digit years 00 to 29 are 20xx and 30 to 99 are 19xx, a missing year is this year, and
// the years run from 100 to 9999. A time is h:m or h:m:s with an optional AM or PM, or an hour with one.
std::optional<ParsedDateTime> ParseDateTime(TextView text, LocaleId locale = LocaleId::kUser);

}  // namespace dictdriver::platform
