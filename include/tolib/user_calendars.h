// The calendars that the user's locale offers. They are listed once, by the first call; any thread may ask.
#pragma once

#include <span>

#include "platform/calendar.h"

namespace dictdriver {

std::span<const platform::CalendarInfo> GetUserCalendars();
bool IsUserCalendarAvailable(platform::CalendarId id);

constexpr bool IsEraCalendar(platform::CalendarId id) {
  return id == platform::CalendarId::kJapanese || id == platform::CalendarId::kTaiwan;
}

}  // namespace dictdriver
