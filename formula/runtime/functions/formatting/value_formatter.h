#pragma once

#include <cstdint>

#include "formula/core/format_options.h"
#include "platform/text.h"
#include "tolib/date_time_pair.h"
#include "tolib/result.h"

namespace dictdriver {

struct FLFormatError {
  static constexpr CSErrorCode kDateNotFormatted{30018};
  static constexpr CSErrorCode kBooleanNotFormatted{30020};
  static constexpr CSErrorCode kNumberNotFormatted{30021};
};

// A number's digits, and the signs and currency symbol around them. A fixed symbol is outer, a floating one
// inner.
struct FormattedNumber {
  CString outer_prefix;
  CString inner_prefix;
  CString text;
  CString inner_suffix;
  CString outer_suffix;
};

// The five texts in a row. A failure is passed on.
CSResult<CString> Composed(const CSResult<FormattedNumber>& number);

// Rounds half away from zero at a level of FLNumberFormat.
double RoundToLevel(double scaled, uint32_t level);

// Spells values as a set of options says. The options must outlive it. A null date or time gives the empty
// text.
class FLValueFormatter {
 public:
  // A format may hide its currency symbol from calls that say nothing about the format.
  enum class Arguments : bool { kNone, kExplicit };

  explicit FLValueFormatter(const FLFormatOptions& options) : options_(options) {}

  // Fails for a number that is not finite.
  CSResult<FormattedNumber> FormatNumberText(double scaled, const FLNumberFormat& format,
                                             Arguments arguments = Arguments::kNone) const;

  // These fail for a style code that means nothing.
  CSResult<CString> FormatDateText(DayNumber day) const;
  CSResult<CString> FormatDateTimeText(DateTimePair moment) const;
  CSResult<CString> FormatBooleanText(bool truth) const;

  CString FormatTimeText(SecondsOfDay seconds) const;

 private:
  const FLFormatOptions& options_;
};

}  // namespace dictdriver
