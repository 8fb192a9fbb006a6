/*
 * Reads, checks and returns the values of a financial function's call. Each check passes through
 * Fails, which sets failed_ at the first failure and keeps later ones silent. The readers go on
 * returning values after that, so a function can read all its arguments in a row. The Return
 * methods look at failed_ first and then answer false without raising anything more.
 */
#include "formula/runtime/functions/finance/finance_call.h"

#include <cmath>

#include "formula/runtime/functions/finance/function_names.h"

namespace dictdriver {

TextView FinanceCall::name() const { return FinancialFunctionName(call_.id()); }

// True just once in the life of the object, for the first condition that does not hold. Callers
// raise their error only on true.
bool FinanceCall::Fails(bool condition) {
  if (condition || failed_) return false;
  failed_ = true;
  return true;
}

void FinanceCall::Require(bool condition, size_t index) {
  if (Fails(condition)) call_.RaiseArgumentError(name(), index);
}

void FinanceCall::RequireOrder(bool condition, CSErrorCode message, size_t index, size_t other_index) {
  if (Fails(condition)) call_.RaiseArgumentPairError(message, name(), index, other_index);
}

void FinanceCall::Require(bool condition, CSErrorCode code) {
  if (Fails(condition)) call_.RaiseError(code, name());
}

// Equal dates fail too. The dates are read again from the call, and if one was refused before, the
// comparison raises nothing further.
void FinanceCall::RequireDateBefore(size_t index, size_t later_index) {
  RequireOrder(call_.GetDateArg(index) < call_.GetDateArg(later_index), FLRuntimeError::kArgumentNotLessText,
               index, later_index);
}

void FinanceCall::RequireSign(double value, Sign sign, size_t index) {
  switch (sign) {
    case Sign::kAny: return;
    case Sign::kPositive: return Require(value > 0, index);
    case Sign::kNotNegative: return Require(value >= 0, index);
    case Sign::kNotZero: return Require(value != 0, index);
  }
}

double FinanceCall::Amount(size_t index, Sign sign) {
  const double amount = call_.GetNumberArg(index);
  RequireSign(amount, sign, index);
  return amount;
}

double FinanceCall::Count(size_t index, Sign sign) {
  // Rounding first means that 0.5 becomes 0 and fails kPositive, and -0.5 becomes -1 and fails
  // kNotNegative.
  const double count = std::floor(Plain(index));
  RequireSign(count, sign, index);
  return count;
}

int FinanceCall::PaymentTiming(size_t index) {
  const std::optional<int32_t> timing = call_.Has(index) ? call_.GetIntegerArg(index, 0, 1) : 0;
  // An empty result means the argument was not an integer from 0 to 1; a missing argument counts
  // as 0.
  Require(timing.has_value(), index);
  return timing.value_or(0);
}

int FinanceCall::Frequency(size_t index) {
  const double frequency = Count(index);
  Require(frequency == 1 || frequency == 2 || frequency == 4, index);
  // After any failure, even an earlier one, this gives 1, so that callers can divide by it and no
  // number out of range is converted to int.
  return failed_ ? 1 : static_cast<int>(frequency);
}

Basis FinanceCall::DayBasis(size_t index) {
  if (!call_.Has(index)) return Basis::kUs30By360;
  const double basis = Count(index, Sign::kNotNegative);
  Require(basis <= static_cast<int>(Basis::kEuropean30By360), index);
  // The cast is reached only with a whole number from 0 to 4. A basis of 4.9 was rounded down and
  // counts as 4.
  return failed_ ? Basis::kUs30By360 : static_cast<Basis>(static_cast<int>(basis));
}

DayNumber FinanceCall::Date(size_t index) {
  const DayNumber day = call_.GetDateArg(index);
  Require(day != kNoDate, index);
  return day;
}

SecurityTerm FinanceCall::Term() {
  // The braces fix the order: the settlement is checked before the maturity, and their order last.
  const SecurityTerm term{Date(0), Date(1)};
  RequireDateBefore(0, 1);
  return term;
}

std::span<const FLValue> FinanceCall::Elements(size_t index, bool of_right_type) {
  if (Fails(call_[index].tag() == FLValueTag::kArray && of_right_type)) call_.RaiseTypeError();
  // After a failure the span is empty, so a loop over it does nothing.
  return failed_ ? std::span<const FLValue>() : call_[index].elements();
}

std::span<const FLValue> FinanceCall::Amounts(size_t index) {
  return Elements(index, IsScaledTag(call_[index].element_tag()));
}

std::span<const FLValue> FinanceCall::Moments(size_t index) {
  return Elements(index, call_[index].element_tag() == FLValueTag::kDateTime);
}

// One failure raises two errors here, first the year out of range and then the frequency argument.
void FinanceCall::RequireSchedule(bool in_calendar, size_t frequency_index) {
  if (!Fails(in_calendar)) return;
  call_.RaiseError(FLRuntimeError::kYearOutOfRange);
  call_.RaiseArgumentError(name(), frequency_index);
}

CouponPeriod FinanceCall::Period(DayNumber day, DayNumber maturity, size_t frequency_index) {
  const std::optional<CouponPeriod> period = FindCouponPeriod(day, maturity, Frequency(frequency_index));
  RequireSchedule(period.has_value(), frequency_index);
  // The fallback is built from `day` itself, so the caller has a value to go on with until its
  // Return method answers false.
  return period.value_or(CouponPeriod{day, day, day, 1, 0});
}

DayNumber FinanceCall::NextCoupon(DayNumber day, DayNumber maturity, size_t frequency_index) {
  const std::optional<DayNumber> next = NextCouponDate(day, maturity, Frequency(frequency_index));
  RequireSchedule(next.has_value(), frequency_index);
  return next.value_or(day);
}

bool FinanceCall::ReturnAmount(double scaled) {
  // This test has to come before the one for finite numbers: a refused argument often leads to a
  // division by 0, which would otherwise raise a second error.
  if (failed_) return false;
  if (!std::isfinite(scaled)) return call_.RaiseError(FLRuntimeError::kNumericOverflow);
  return call_.ReturnNumber(scaled == 0 ? 0 : scaled);  // never -0
}

bool FinanceCall::ReturnRoot(std::optional<double> root, CSErrorCode not_found) {
  // After a failed check a missing root is no news, so not_found is raised only when the arguments
  // were good.
  if (failed_) return false;
  return root ? ReturnPlain(*root) : call_.RaiseError(not_found);
}

}  // namespace dictdriver
