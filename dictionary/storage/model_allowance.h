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

class ModelAccount;

// An allowance of the expansion limit. Once a charge has failed, all later ones fail too: the file then
// counts as damaged, and no part of it may load on what is left.
class ModelAllowance {
 public:
  explicit ModelAllowance(uint64_t limit = ExpansionLimit()) : budget_(limit) {}

  // False, with nothing taken, once the allowance has run out. Within the load of an object that keeps an
  // account, only what passes the account's most is taken.
  bool Charge(size_t bytes);
  bool HasRunOut() const { return run_out_; }
  uint64_t left() const { return budget_.left(); }

 private:
  friend class ModelAccountScope;

  ExpansionBudget budget_;
  bool run_out_ = false;
  ModelAccount* account_ = nullptr;  // of the innermost load in progress that keeps one
};

// What the loads of one object have cost. An object that is let go and loaded again reads the same rows and
// makes the same things as before, in place of those that went: its load pays only for what costs more than
// the most that one of its earlier loads cost. So an object that fails on every request, and is let go each
// time, costs a long-lived dictionary no more than it did the first time.
class ModelAccount {
 public:
  uint64_t most() const { return most_; }

 private:
  friend class ModelAllowance;
  friend class ModelAccountScope;

  uint64_t most_ = 0;
  uint64_t spent_ = 0;  // by the load in progress
};

// One load of the account's object: the charges made until the scope ends, other than those of a load with an
// account of its own that it causes, are the account's.
class ModelAccountScope {
 public:
  ModelAccountScope(ModelAllowance& allowance, ModelAccount& account)
      : allowance_(allowance), previous_(allowance.account_) {
    account.spent_ = 0;
    allowance.account_ = &account;
  }
  ModelAccountScope(const ModelAccountScope&) = delete;
  ModelAccountScope& operator=(const ModelAccountScope&) = delete;
  ~ModelAccountScope() { allowance_.account_ = previous_; }

 private:
  ModelAllowance& allowance_;
  ModelAccount* previous_;
};

inline bool ModelAllowance::Charge(size_t bytes) {
  if (run_out_) return false;
  uint64_t taken = bytes;
  if (account_) {
    account_->spent_ += bytes;
    if (account_->spent_ <= account_->most_) return true;
    taken = account_->spent_ - account_->most_;
    account_->most_ = account_->spent_;
  }
  run_out_ = !budget_.Take(taken);
  return !run_out_;
}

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
