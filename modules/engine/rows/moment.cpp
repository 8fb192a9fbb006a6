#include "modules/engine/rows/moment.h"

#include <cmath>

#include "platform/text.h"

namespace dictdriver::engine {
namespace {

constexpr int kSecond = 1000;
constexpr int kMinute = 60 * kSecond;
constexpr int kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

// Takes the parts of an ISO 8601 text from the front. One mismatch spoils the whole.
class IsoScanner {
 public:
  explicit IsoScanner(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }
  bool Succeeded() const { return ok_ && AtEnd(); }
  bool AtDate() const { return rest_.size() > kYearDigits && rest_[kYearDigits] == '-'; }

  bool Take(char mark) {
    if (!rest_.starts_with(mark)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  int64_t Date() {
    const int year = Number(kYearDigits, 9999);
    const int month = NumberAfter('-', 12);
    const int day = NumberAfter('-', 31);
    const std::optional<int32_t> ole_day = platform::OleDayFromDate({year, month, day});
    ok_ = ok_ && ole_day;
    return ole_day.value_or(0) * kDay;
  }

  int Time() {
    int time = Number(2, 23) * kHour;
    time += NumberAfter(':', 59) * kMinute;
    if (Take(':')) time += Number(2, 59) * kSecond;
    if (Take('.')) time += Fraction();
    return time - ZoneOffset();
  }

 private:
  static constexpr size_t kYearDigits = 4;

  bool AtDigit() const { return !AtEnd() && IsAsciiDigit(rest_.front()); }

  int Digit() {
    ok_ = ok_ && AtDigit();
    if (!AtDigit()) return 0;
    const int digit = rest_.front() - '0';
    rest_.remove_prefix(1);
    return digit;
  }

  int Number(size_t digits, int highest) {
    int number = 0;
    while (digits-- > 0) number = number * 10 + Digit();
    ok_ = ok_ && number <= highest;
    return number;
  }

  int NumberAfter(char mark, int highest) {
    ok_ = ok_ && Take(mark);
    return Number(2, highest);
  }

  int Fraction() {
    int fraction = 0;
    for (int weight = kSecond / 10; AtDigit(); weight /= 10) fraction += Digit() * weight;
    return fraction;
  }

  int ZoneOffset() {
    const int sign = Take('+') ? 1 : Take('-') ? -1 : 0;
    if (sign == 0) {
      Take('Z');
      return 0;
    }
    const int hours = Number(2, 23);
    const int minutes = Take(':') || AtDigit() ? Number(2, 59) : 0;
    return sign * (hours * kHour + minutes * kMinute);
  }

  std::string_view rest_;
  bool ok_ = true;
};

}  // namespace

std::optional<Moment> Moment::FromIsoText(std::string_view text) {
  IsoScanner scanner(Trimmed(text, " "));
  const bool has_date = scanner.AtDate();
  int64_t milliseconds = has_date ? scanner.Date() : 0;
  if (!has_date || scanner.Take('T') || scanner.Take(' ')) milliseconds += scanner.Time();
  return scanner.Succeeded() ? Checked(milliseconds) : std::nullopt;
}

std::optional<Moment> Moment::FromOleDate(DATE date) {
  if (!platform::FromOleDate(date)) return std::nullopt;
  const double day = std::trunc(date);
  return Checked(std::llround(day) * kDay + std::llround(std::abs(date - day) * kDay));
}

std::optional<Moment> Moment::Checked(int64_t milliseconds) {
  const Moment moment(milliseconds);
  if (!platform::DateFromOleDay(moment.Day())) return std::nullopt;
  return moment;
}

Moment Moment::As(DbValueType type) const {
  if (type == DB_TYPE_DATE) return Moment(Day() * kDay);
  if (type == DB_TYPE_TIME) return Moment(MillisecondOfDay());
  return *this;
}

DATE Moment::ToOleDate() const {
  return platform::MakeOleDate(static_cast<int32_t>(Day()),
                               static_cast<double>(MillisecondOfDay()) / kSecond);
}

platform::CivilTime Moment::ToCivilTime() const {
  const int time = MillisecondOfDay();
  return {*platform::DateFromOleDay(Day()), time / kHour, time % kHour / kMinute, time % kMinute / kSecond,
          time % kSecond};
}

int64_t Moment::Day() const { return (milliseconds_ - MillisecondOfDay()) / kDay; }

int Moment::MillisecondOfDay() const { return static_cast<int>((milliseconds_ % kDay + kDay) % kDay); }

}  // namespace dictdriver::engine
