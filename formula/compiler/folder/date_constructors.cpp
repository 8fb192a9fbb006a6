#include "formula/compiler/folder/date_constructors.h"

#include <array>
#include <optional>
#include <span>

#include "formula/core/ole_date.h"
#include "formula/core/scaled_number.h"

namespace dictdriver {
namespace {

using Arguments = std::span<const FLParseNode* const>;
using Tag = FLValueTag;

constexpr size_t kPartCount = 3;  // of a date, and of a time
constexpr int kLastYear = 9999;

// Empty for a call of another function.
std::vector<const FLParseNode*> ArgumentsOf(const FLParseNode& call, FLFunctionId id) {
  if (call.kind != FLNodeKind::kCall || call.first->callee().id != id) return {};
  return ListElements(call.second);
}

std::optional<int32_t> WholeNumber(const FLParseNode& node) {
  if (node.IsLiteral(Tag::kInteger)) return node.value().integer();
  return node.IsLiteral(Tag::kNumber) ? ScaledToInteger(node.value().number()) : std::nullopt;
}

std::optional<std::array<int32_t, kPartCount>> Parts(Arguments arguments) {
  if (arguments.size() != kPartCount) return std::nullopt;
  std::array<int32_t, kPartCount> parts = {};
  for (size_t index = 0; index < kPartCount; ++index) {
    const std::optional<int32_t> part = WholeNumber(*arguments[index]);
    if (!part) return std::nullopt;
    parts[index] = *part;
  }
  return parts;
}

std::optional<DayNumber> DayOfParts(Arguments arguments) {
  const auto parts = Parts(arguments);
  if (!parts) return std::nullopt;
  const auto [year, month, day] = *parts;
  if (year == 0 && month == 0 && day == 0) return kNoDate;
  const DayNumber number = year >= 1 && year <= kLastYear ? DateToJulianDay(year, month, day) : kNoDate;
  return number == kNoDate ? std::nullopt : std::optional(number);
}

std::optional<SecondsOfDay> TimeOfParts(Arguments arguments) {
  const auto parts = Parts(arguments);
  if (!parts) return std::nullopt;
  const auto [hour, minute, second] = *parts;
  const SecondsOfDay seconds = TimeToSeconds(hour, minute, second);
  return seconds == kNoTime ? std::nullopt : std::optional(seconds);
}

// Of a Number or a String.
std::optional<DateTimePair> MomentOf(const FLParseNode& node) {
  std::optional<FLOleDate> date;
  if (node.IsLiteral(Tag::kString)) date = FLOleDate::Parse(node.value().text(), platform::LocaleId::kUser);
  if (node.IsLiteral(Tag::kNumber)) date.emplace(0).AddDays(ScaledToPlain(node.value().number()));
  if (!date || date->GetTimeOfDay() == kNoTime) return std::nullopt;
  return DateTimePair{date->GetDayNumber(), date->GetTimeOfDay()};
}

std::optional<DateTimePair> DateTimeOf(Arguments arguments) {
  if (arguments.size() >= kPartCount) {
    const std::optional<DayNumber> day = DayOfParts(arguments.first(kPartCount));
    const std::optional<SecondsOfDay> time =
        arguments.size() == kPartCount ? 0 : TimeOfParts(arguments.subspan(kPartCount));
    if (day && time) return DateTimePair{*day, *time};
  } else if (arguments.size() == 1) {
    return arguments[0]->IsLiteral(Tag::kDate) ? DateTimePair{arguments[0]->value().day(), 0}
                                               : MomentOf(*arguments[0]);
  } else if (!arguments.empty() && arguments[0]->IsLiteral(Tag::kDate) &&
             arguments[1]->IsLiteral(Tag::kTime)) {
    return DateTimePair{arguments[0]->value().day(), arguments[1]->value().seconds()};
  }
  return std::nullopt;
}

template <typename Payload>
bool Replace(NodePtr& call, std::optional<Payload> payload, FLValue (*make)(Payload)) {
  if (payload) call = NewLiteral(make(*payload), call->span);
  return payload.has_value();
}

}  // namespace

bool FoldDateConstructor(NodePtr& call) {
  const auto arguments = ArgumentsOf(*call, FLFunctionId::kCDate);
  if (arguments.size() != 1) return FoldYearMonthDay(call);
  const FLParseNode& source = *arguments[0];
  const std::optional<DateTimePair> moment =
      source.IsLiteral(Tag::kDateTime) ? source.value().date_time() : MomentOf(source);
  return moment && Replace(call, std::optional(moment->day), FLValue::Date);
}

bool FoldYearMonthDay(NodePtr& call) {
  return Replace(call, DayOfParts(ArgumentsOf(*call, FLFunctionId::kCDate)), FLValue::Date);
}

bool FoldTimeConstructor(NodePtr& call) {
  const auto arguments = ArgumentsOf(*call, FLFunctionId::kCTime);
  if (arguments.size() != 1) return Replace(call, TimeOfParts(arguments), FLValue::Time);
  const std::optional<DateTimePair> moment = MomentOf(*arguments[0]);
  return moment && Replace(call, std::optional(moment->seconds), FLValue::Time);
}

bool FoldDateTimeConstructor(NodePtr& call) {
  return Replace(call, DateTimeOf(ArgumentsOf(*call, FLFunctionId::kCDateTime)), FLValue::DateTime);
}

}  // namespace dictdriver
