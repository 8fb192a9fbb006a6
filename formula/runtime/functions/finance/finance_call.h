#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "formula/runtime/call.h"
#include "formula/runtime/functions/finance/coupon_schedule.h"

namespace dictdriver {

struct SecurityTerm {
  DayNumber settlement;
  DayNumber maturity;

  double ActualDays() const { return dictdriver::ActualDays(settlement, maturity); }
  DayCount Count(Basis basis) const { return DayCountBasis(settlement, maturity, basis); }
};

// A call of a financial function. Its readers check what they read, so the order of the reads is the order of
// the checks. Only the first failed check raises its error; a reader still answers something harmless, and
// the function tests failed() before it does anything that could go wrong.
//
// Amounts of money stay scaled by 100. Everything else is plain.
class FinanceCall {
 public:
  enum class Sign { kAny, kPositive, kNotNegative, kNotZero };

  explicit FinanceCall(FLCall& call) : call_(call) {}

  bool failed() const { return failed_; }

  double Amount(size_t index, Sign sign = Sign::kAny);
  double Plain(size_t index, Sign sign = Sign::kAny) { return ScaledToPlain(Amount(index, sign)); }
  // Rounded down before it is checked.
  double Count(size_t index, Sign sign = Sign::kAny);

  double AmountOrZero(size_t index) { return call_.Has(index) ? Amount(index) : 0; }
  double PlainOr(size_t index, double otherwise, Sign sign = Sign::kAny) {
    return call_.Has(index) ? Plain(index, sign) : otherwise;
  }

  // 0 when payments fall at the end of a period, as they do by default, and 1 at its beginning.
  int PaymentTiming(size_t index);
  int Frequency(size_t index);
  Basis DayBasis(size_t index);

  // Refuses the null date.
  DayNumber Date(size_t index);
  // The first two arguments, which must be in that order.
  SecurityTerm Term();

  // The elements of an array.
  std::span<const FLValue> Amounts(size_t index);
  std::span<const FLValue> Moments(size_t index);

  // The period that holds `day`. A schedule that leaves the calendar is blamed on the frequency argument.
  CouponPeriod Period(DayNumber day, DayNumber maturity, size_t frequency_index);
  DayNumber NextCoupon(DayNumber day, DayNumber maturity, size_t frequency_index);

  // Unless the condition holds, each raises: the error of that argument; the error of two arguments in the
  // wrong order; an error whose text is the function's name.
  void Require(bool condition, size_t index);
  void RequireOrder(bool condition, CSErrorCode message, size_t index, size_t other_index);
  void Require(bool condition, CSErrorCode code);

  void RequireDateBefore(size_t index, size_t later_index);

  // These answer false after a failed check, and refuse a result that is not finite.
  bool ReturnAmount(double scaled);
  bool ReturnPlain(double plain) { return ReturnAmount(ScaleToNumber(plain)); }
  bool ReturnDate(DayNumber day) { return !failed_ && call_.ReturnDate(day); }
  bool ReturnRoot(std::optional<double> root, CSErrorCode not_found);

 private:
  TextView name() const;
  // Whether this is the first failure, and so the one to raise.
  bool Fails(bool condition);
  void RequireSign(double value, Sign sign, size_t index);
  void RequireSchedule(bool in_calendar, size_t frequency_index);
  std::span<const FLValue> Elements(size_t index, bool of_right_type);

  FLCall& call_;
  bool failed_ = false;
};

}  // namespace dictdriver
