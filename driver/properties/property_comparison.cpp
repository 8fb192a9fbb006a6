#include "driver/properties/property_comparison.h"

#include <algorithm>
#include <iterator>

#include "driver/properties/properties.h"
#include "tolib/text_compare.h"

namespace dictdriver::driver {
namespace {

constexpr TextView kConnectionProperties[] = {u"Server", u"Database", u"User ID", u"Password"};
constexpr TextView kQEConnect = u"QEConnect";

// The first at the top level whose name is `name`, letter case counting.
const DbProperty* FindExactly(const DbPropertyCollection* properties, TextView name) {
  const std::span<DbProperty* const> items = ItemsOf(properties);
  const auto found = std::find_if(items.begin(), items.end(), [&](const DbProperty* item) {
    return ViewOf(Member(item, &DbProperty::name)) == name;
  });
  return found == items.end() ? nullptr : *found;
}

}  // namespace

bool HaveEqualProperty(const DbPropertyCollection* a, const DbPropertyCollection* b, TextView name) {
  const DbProperty* first = FindRecursive(a, name);
  const DbProperty* second = FindRecursive(b, name);
  return first && second && CompareText(ValueText(first), ValueText(second)) == 0;
}

PropertyMatch CompareLogonProperty(TextView name, const DbPropertyCollection* a,
                                   const DbPropertyCollection* b) {
  const DbValue* first = FindValue(a, name);
  const DbValue* second = FindValue(b, name);
  const bool has_first = KindOf(first) == DB_VALUE_SCALAR;
  const bool has_second = KindOf(second) == DB_VALUE_SCALAR;
  if (!has_first && !has_second) return PropertyMatch::kMissingInBoth;
  const bool equal = has_first && has_second && CompareTextNoCase(ToString(first), ToString(second)) == 0;
  return equal ? PropertyMatch::kEqual : PropertyMatch::kDifferent;
}

bool IsSameConnection(const DbPropertyCollection* a, const DbPropertyCollection* b) {
  return std::none_of(std::begin(kConnectionProperties), std::end(kConnectionProperties), [&](TextView name) {
    return CompareLogonProperty(name, a, b) == PropertyMatch::kDifferent;
  });
}

bool HasPreQEServerType(const DbPropertyCollection* properties) {
  return FindExactly(properties, DB_PROPERTY_SERVER_TYPE) != nullptr;
}

bool IsQEConnect(const DbPropertyCollection* properties) {
  const DbProperty* connect = FindExactly(properties, kQEConnect);
  return connect && ValueText(connect) == u"TRUE";
}

}  // namespace dictdriver::driver
