#include "tolib/user_calendars.h"

#include <algorithm>
#include <vector>

namespace dictdriver {

using platform::CalendarId;
using platform::CalendarInfo;

std::span<const CalendarInfo> GetUserCalendars() {
  static const std::vector<CalendarInfo> calendars = platform::UserCalendars();
  return calendars;
}

bool IsUserCalendarAvailable(CalendarId id) {
  return std::ranges::any_of(GetUserCalendars(),
                             [id](const CalendarInfo& calendar) { return calendar.id == id; });
}

}  // namespace dictdriver
