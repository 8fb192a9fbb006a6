// What the model that a load builds from one file may cost. It is paid where a load reads: for each row of
// the file's tables (RecordTable) and each record of a saved copy, and, where a load makes an object without
// reading, for that object. A row read twice is paid twice, so memberships that name one row again and again
// pay for every copy that they make, and every read that they cause.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "platform/text.h"
#include "tolib/compression.h"

namespace dictdriver {

// An allowance of the expansion limit. Once a charge has failed, all later ones fail too: the file then
// counts as damaged, and no part of it may load on what is left.
class ModelAllowance {
 public:
  explicit ModelAllowance(uint64_t limit = ExpansionLimit()) : budget_(limit) {}

  // False, with nothing taken, once the allowance has run out.
  bool Charge(size_t bytes) {
    run_out_ = run_out_ || !budget_.Take(bytes);
    return !run_out_;
  }
  bool HasRunOut() const { return run_out_; }
  uint64_t left() const { return budget_.left(); }

 private:
  ExpansionBudget budget_;
  bool run_out_ = false;
};

// What an object costs beyond its own size and its texts: the headers of its allocations, its slot in its
// owner's list and its entry in a name index.
inline constexpr size_t kObjectOverhead = 160;

inline size_t TextCost(TextView text) { return text.size() * sizeof(char16_t); }

template <typename Object, typename... Texts>
size_t CostOfObject(const Texts&... texts) {
  return sizeof(Object) + kObjectOverhead + (size_t{0} + ... + TextCost(texts));
}

// What the texts of a row cost once copied.
template <typename Row>
size_t TextCostOf(Row& row) {
  return std::apply(
      [](const auto&... columns) {
        const auto cost_of = [](const auto& column) {
          if constexpr (std::is_same_v<std::decay_t<decltype(column)>, CString>) return TextCost(column);
          return size_t{0};
        };
        return (size_t{0} + ... + cost_of(columns));
      },
      row.Columns());
}

// An object of `Object` that copies the texts of `row`.
template <typename Object, typename Row>
size_t CostOfObjectFrom(Row row) {
  return sizeof(Object) + kObjectOverhead + TextCostOf(row);
}

// A row that a load has read costs what an object made of it would.
template <typename Row>
size_t CostOfRow(Row& row) {
  return sizeof(Row) + kObjectOverhead + TextCostOf(row);
}

}  // namespace dictdriver
