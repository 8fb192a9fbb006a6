// What the objects that a load makes from a file cost, which the file's allowance pays for
// (PhysDbDictionary::ChargeModel). A file may make far more than its bytes: rows that share one memo block,
// or memberships that name one row again and again, each make an object with copies of its texts. So the
// objects are charged, not the records.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>

#include "platform/text.h"

namespace dictdriver {

// What an object costs beyond its own size and its texts: the headers of its allocations, its slot in its
// owner's list and its entry in a name index.
inline constexpr size_t kObjectOverhead = 160;

inline size_t TextCost(TextView text) { return text.size() * sizeof(char16_t); }

template <typename Object, typename... Texts>
size_t CostOfObject(const Texts&... texts) {
  return sizeof(Object) + kObjectOverhead + (size_t{0} + ... + TextCost(texts));
}

// An object of `Object` that copies the texts of `row`.
template <typename Object, typename Row>
size_t CostOfObjectFrom(Row row) {
  return std::apply(
      [](const auto&... columns) {
        const auto text_of = [](const auto& column) {
          if constexpr (std::is_same_v<std::decay_t<decltype(column)>, CString>) return TextView(column);
          return TextView();
        };
        return CostOfObject<Object>(text_of(columns)...);
      },
      row.Columns());
}

}  // namespace dictdriver
