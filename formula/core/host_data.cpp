/*
 * Converts between the host's data variant and FLValue. AssignHostData lets the declared type
 * decide which form the data must have, while ToHostData goes by the value's own tag.
 */
#include "formula/core/host_data.h"

#include "formula/core/scaled_number.h"

namespace dictdriver {
namespace {

// Runs the action only if the data holds that form. Null data or another form gives false and
// leaves the target value as it was.
template <typename Form, typename Action>
bool With(const FLHostData& data, Action action) {
  const Form* form = std::get_if<Form>(&data);
  if (form) action(*form);
  return form != nullptr;
}

}  // namespace

bool AssignHostData(FLValue& value, DbValueType type, const FLHostData& data) {
  if (IsWholeNumberType(type)) {
    // Whole numbers arrive unscaled, so 7 is stored as 700; the doubles below arrive scaled and
    // are stored as they are.
    return With<int64_t>(data,
                         [&](int64_t whole) { value.SetNumber(ScaleToNumber(static_cast<double>(whole))); });
  }
  switch (type) {
    case DB_TYPE_NUMBER: return With<double>(data, [&](double scaled) { value.SetNumber(scaled); });
    case DB_TYPE_CURRENCY:
      return With<double>(data, [&](double scaled) { value.SetNumber(scaled, FLValueTag::kCurrency); });
    case DB_TYPE_BOOLEAN: return With<bool>(data, [&](bool truth) { value.SetBoolean(truth); });
    case DB_TYPE_DATE:
      return With<DateTimePair>(data, [&](DateTimePair moment) { value.SetDate(moment.day); });
    case DB_TYPE_TIME:
      return With<DateTimePair>(data, [&](DateTimePair moment) { value.SetTime(moment.seconds); });
    case DB_TYPE_DATE_TIME:
      return With<DateTimePair>(data, [&](DateTimePair moment) { value.SetDateTime(moment); });
    case DB_TYPE_STRING:
    case DB_TYPE_TRANSIENT_STRING:
    case DB_TYPE_LONG_STRING: return With<TextView>(data, [&](TextView text) { value.SetString(text); });
    default: return false;
  }
}

FLHostData ToHostData(const FLValue& value) {
  switch (value.tag()) {
    case FLValueTag::kNumber:
    case FLValueTag::kCurrency: return value.number();
    // Goes out unscaled, so an Integer 7 is the int64_t 7, whereas a Number 7 is the double 700.
    case FLValueTag::kInteger: return int64_t{value.integer()};
    case FLValueTag::kBoolean: return value.boolean();
    case FLValueTag::kDate:
    case FLValueTag::kTime:
    case FLValueTag::kDateTime: return value.date_time();
    case FLValueTag::kString: return TextView(value.text());
    default: return {};
  }
}

}  // namespace dictdriver
