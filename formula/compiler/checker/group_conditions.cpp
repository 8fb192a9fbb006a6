/*
 * Translates between the names of group conditions and their codes, in both directions. The value
 * type of the field picks a list of names, and the code is the position within that list, so the
 * same name can have different codes for different types.
 */
#include "formula/compiler/checker/group_conditions.h"

#include <span>

#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

// The order is the meaning: moving an entry changes the code of every name that it passes.
constexpr TextView kBooleanConditions[] = {u"any change", u"change to Yes", u"change to No", u"every Yes",
                                           u"every No",   u"next is Yes",   u"next is No"};

constexpr size_t kDateConditionCount = 8;
// Dates use the first eight names, times the other four, and a DateTime all twelve. So "by hour"
// is condition 2 for a time but 10 for a DateTime.
constexpr TextView kDateAndTimeConditions[] = {u"daily",     u"weekly",    u"biweekly",     u"semimonthly",
                                               u"monthly",   u"quarterly", u"semiannually", u"annually",
                                               u"by second", u"by minute", u"by hour",      u"by AMPM"};

// A condition's code is its index.
std::span<const TextView> ConditionsOf(DbValueType type) {
  switch (type) {
    case DB_TYPE_BOOLEAN: return kBooleanConditions;
    case DB_TYPE_DATE: return std::span(kDateAndTimeConditions).first(kDateConditionCount);
    case DB_TYPE_TIME: return std::span(kDateAndTimeConditions).subspan(kDateConditionCount);
    case DB_TYPE_DATE_TIME: return kDateAndTimeConditions;
    default: return {};
  }
}

}  // namespace

std::optional<uint32_t> ParseGroupConditionName(TextView name, DbValueType type) {
  // Answered before the type is looked at, so it holds even for types that have no conditions of
  // their own.
  if (name.empty()) return 0;
  const std::span<const TextView> names = ConditionsOf(type);
  for (uint32_t condition = 0; condition < names.size(); ++condition) {
    if (CompareTextNoCase(name, names[condition]) == 0) return condition;
  }
  return std::nullopt;
}

TextView GroupConditionName(DbValueType type, uint32_t condition) {
  const std::span<const TextView> names = ConditionsOf(type);
  // The empty name given for condition 0 of a Boolean parses back to 0, so the pair stays
  // consistent. A code past the end of the list is not an error.
  if (condition >= names.size() || (type == DB_TYPE_BOOLEAN && condition == 0)) return {};
  return names[condition];
}

}  // namespace dictdriver
