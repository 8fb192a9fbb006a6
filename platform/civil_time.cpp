/*
 * Converts between calendar dates, whole days counted from 1899-12-30, and DATE numbers that add
 * the time of day as a fraction. Ranges are tested before the std::chrono conversions, and values
 * outside them give an empty optional. ToOleDate and FromOleDate build on the two day conversions,
 * so they share one range of years.
 */
#include "platform/civil_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace dictdriver::platform {
namespace {

namespace chrono = std::chrono;

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr chrono::sys_days kOleEpoch = chrono::year(1899) / 12 / 30;
constexpr int64_t kFirstDay = (chrono::sys_days(chrono::year(kFirstYear) / 1 / 1) - kOleEpoch).count();
constexpr int64_t kLastDay = (chrono::sys_days(chrono::year(kLastYear) / 12 / 31) - kOleEpoch).count();

constexpr bool Within(int64_t value, int64_t first, int64_t last) { return value >= first && value <= last; }

}  // namespace

std::optional<int32_t> OleDayFromDate(CivilDate date) {
  if (!Within(date.year, kFirstYear, kLastYear) || !Within(date.month, 1, 12) || !Within(date.day, 1, 31)) {
    return std::nullopt;
  }
  const chrono::year_month_day checked = chrono::year(date.year) / date.month / date.day;
  // Catches days that the month lacks, such as 29 February 1900.
  if (!checked.ok()) return std::nullopt;
  return static_cast<int32_t>((chrono::sys_days(checked) - kOleEpoch).count());
}

std::optional<CivilDate> DateFromOleDay(int64_t day) {
  if (!Within(day, kFirstDay, kLastDay)) return std::nullopt;
  const chrono::year_month_day date = kOleEpoch + chrono::days(day);
  return CivilDate{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day()))};
}

std::optional<DATE> ToOleDate(const CivilTime& time) {
  const std::optional<int32_t> day = OleDayFromDate(time.date);
  if (!day || !Within(time.hour, 0, 23) || !Within(time.minute, 0, 59) || !Within(time.second, 0, 59)) {
    return std::nullopt;
  }
  return MakeOleDate(*day, time.SecondsOfDay());
}

std::optional<CivilTime> FromOleDate(DATE date) {
  // Written as a negation so that NaN is refused too. The limits leave room for the fraction:
  // -657434.75 is 18:00 on the first valid day.
  if (!(date > kFirstDay - 1 && date < kLastDay + 1)) return std::nullopt;
  // -1.25 is 06:00 on 1899-12-29: trunc gives day -1, and the distance of 0.25 gives 21600
  // seconds.
  const double day = std::trunc(date);
  const auto seconds = static_cast<int>(std::lround(std::abs(date - day) * kSecondsPerDay));
  // Rounding can reach 86400 seconds. The division then adds a day, and the hour, 24 % 24, becomes
  // 0.
  const std::optional<CivilDate> civil = DateFromOleDay(static_cast<int64_t>(day) + seconds / kSecondsPerDay);
  if (!civil) return std::nullopt;
  return CivilTime{*civil, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
}

CivilTime LocalTimeOf(const timespec& instant) {
  constexpr int kNanosecondsPerMillisecond = 1'000'000;
  tm local{};
  if (!localtime_r(&instant.tv_sec, &local)) return {};
  // A leap second, 60, is held at 59, the last that ToOleDate accepts.
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
          local.tm_hour,
          local.tm_min,
          std::min(local.tm_sec, 59),
          static_cast<int>(instant.tv_nsec / kNanosecondsPerMillisecond)};
}

}  // namespace dictdriver::platform
