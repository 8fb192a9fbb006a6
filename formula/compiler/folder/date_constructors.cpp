#include "formula/compiler/folder/date_constructors.h"

#include <optional>
#include <span>

#include "formula/core/ole_date.h"
#include "formula/core/scaled_number.h"
#include "formula/runtime/functions/dates/calendar_fields.h"

namespace dictdriver {
namespace {

using Arguments = std::span<const FLParseNode* const>;
using Tag = FLValueTag;

constexpr size_t kPartCount = 3;  // of a date, and of a time

// Empty for a call of another function.
std::vector<const FLParseNode*> ArgumentsOf(const FLParseNode& call, FLFunctionId id) {
  if (call.kind != FLNodeKind::kCall || call.first->callee().id != id) return {};
  return ListElements(call.second);
}

std::optional<int32_t> WholeNumber(const FLParseNode& node) {
  if (node.IsLiteral(Tag::kInteger)) return node.value().integer();
  return node.IsLiteral(Tag::kNumber) ? ScaledToInteger(node.value().number()) : std::nullopt;
}

// The value of three whole numbers, if they pass the check that a run would apply.
template <typename Payload, typename Fields>
std::optional<Payload> FromParts(Arguments arguments, CSResult<Payload> (*check)(Fields)) {
  if (arguments.size() != kPartCount) return std::nullopt;
  const std::optional<int32_t> large = WholeNumber(*arguments[0]);
  const std::optional<int32_t> middle = WholeNumber(*arguments[1]);
  const std::optional<int32_t> small = WholeNumber(*arguments[2]);
  if (!large || !middle || !small) return std::nullopt;
  const CSResult<Payload> payload = check({*large, *middle, *small});
  return payload ? std::optional(*payload) : std::nullopt;
}

std::optional<DayNumber> DayOfParts(Arguments arguments) { return FromParts(arguments, CheckedDate); }
std::optional<SecondsOfDay> TimeOfParts(Arguments arguments) { return FromParts(arguments, CheckedTime); }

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
