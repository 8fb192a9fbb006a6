#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dictdriver/automation.h"
#include "dictdriver/value_types.h"
#include "platform/civil_time.h"

namespace dictdriver::engine {

// A date, a time or both, in the years 100 to 9999. A time alone lies on 1899-12-30, as it does in a DATE.
class Moment {
 public:
  // "2024-02-28", "13:05", "13:05:00.25", or a date and a time with "T" or a blank between them. A time that
  // names its zone is taken to UTC.
  static std::optional<Moment> FromIsoText(std::string_view text);
  static std::optional<Moment> FromOleDate(DATE date);

  // Without the part that a date, or a time, does not have.
  Moment As(DbValueType type) const;

  DATE ToOleDate() const;
  platform::CivilTime ToCivilTime() const;

  // Since 1899-12-30 began. Unlike a DATE, this orders the times of earlier days rightly.
  int64_t milliseconds() const { return milliseconds_; }

  bool operator==(const Moment&) const = default;

 private:
  explicit Moment(int64_t milliseconds) : milliseconds_(milliseconds) {}

  static std::optional<Moment> Checked(int64_t milliseconds);
  int64_t Day() const;
  int MillisecondOfDay() const;

  int64_t milliseconds_;
};

}  // namespace dictdriver::engine
