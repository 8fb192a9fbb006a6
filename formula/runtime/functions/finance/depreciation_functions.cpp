// What an asset loses in one period of its life. None of these loops over the periods.

#include <algorithm>
#include <cmath>

#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/finance/declining_balance.h"
#include "formula/runtime/functions/finance/finance_call.h"

namespace dictdriver {
namespace {

using enum FinanceCall::Sign;

constexpr double kDoubleDeclining = 2;

// RoundScaled counts decimals for a scaled number, so the extra kScaleDecimals makes it round a
// plain one at the wanted place.
double RoundPlain(double plain, int decimals) { return RoundScaled(plain, decimals + kScaleDecimals); }

bool SLN(FLCall& call) {
  FinanceCall args(call);
  const double life = args.Plain(2, kNotZero);
  // A refused life of 0 may still be divided by here, because ReturnAmount drops the quotient once
  // a check has failed. Money stays scaled, since it is only divided by a plain number.
  return args.ReturnAmount((args.Amount(0) - args.Amount(1)) / life);
}

bool SYD(FLCall& call) {
  FinanceCall args(call);
  const double life = args.Plain(2, kPositive);
  const double period = args.Plain(3, kPositive);
  args.Require(period <= life, FLRuntimeError::kInconsistentArguments);
  // The weights run from life down to 1 and add up to life * (life + 1) / 2. With 900 to write off
  // over 5 periods, the first takes 900 * 5 / 15 = 300 and the last 60.
  return args.ReturnAmount((args.Amount(0) - args.Amount(1)) * (life - period + 1) * 2 / (life * (life + 1)));
}

bool DDB(FLCall& call) {
  FinanceCall args(call);
  const double cost = args.Amount(0, kNotNegative);
  const double salvage = args.Amount(1, kNotNegative);
  const double life = args.Plain(2, kPositive);
  const double period = args.Plain(3, kPositive);
  const double rate = args.PlainOr(4, kDoubleDeclining, kPositive) / life;
  args.Require(period <= life && salvage <= cost, FLRuntimeError::kInconsistentArguments);

  // A period below 1 would give a negative exponent and a book value above the cost. The base is
  // held at 0 because a rate above 1 would make it negative, and a fractional power of that is
  // NaN.
  const double book_value = period <= 1 ? cost : cost * std::pow(std::max(1 - rate, 0.0), period - 1);
  // For cost 1000, salvage 100, life 5 and the default factor, period 5 starts at 129.6. The rate
  // of 0.4 would take 51.84, but only 29.6 is left above the salvage value.
  return args.ReturnAmount(std::max(std::min(book_value - salvage, book_value * rate), 0.0));
}

// The first year has `months` months, and the rest of it comes after the life's last period.
bool DB(FLCall& call) {
  constexpr double kYearsPerMonth = 1.0 / kMonthsPerYear;
  FinanceCall args(call);
  const double cost = args.Amount(0, kNotNegative);
  // The rate below divides by the cost, so a cost of 0 answers here, before the other arguments
  // are read or checked.
  if (cost == 0) return args.ReturnAmount(0);
  const double salvage = args.Amount(1, kNotNegative);
  const double life = args.Plain(2, kPositive);
  const double period = args.Count(3, kPositive);
  const double months = call.Has(4) ? args.Count(4) : kMonthsPerYear;
  const bool after_life = period == life + 1;
  // Period life + 1 exists only when the first year was a short one. This check reads months
  // before their own range is tested, so a bad period is reported ahead of bad months.
  args.Require(period <= life + 1 && !(after_life && months == kMonthsPerYear), 3);
  args.Require(months >= 1 && months <= kMonthsPerYear, 4);

  // The rate is rounded to three decimals before any use, which affects every result. Cost 1000,
  // salvage 100 and life 5 give 0.369, and 6 months in the first year then write off 184.5.
  const double rate = RoundPlain(1 - std::pow(salvage / cost, 1 / life), 3);
  const double first = cost * rate * months * kYearsPerMonth;
  if (period == 1) return args.ReturnAmount(first);
  // The first year is already subtracted, so period 2 has exponent 0: (1000 - 184.5) * 0.369 =
  // 300.92.
  const double whole_year = (cost - first) * std::pow(1 - rate, period - 2) * rate;
  return args.ReturnAmount(after_life ? whole_year * (kMonthsPerYear - months) * kYearsPerMonth : whole_year);
}

bool VDB(FLCall& call) {
  FinanceCall args(call);
  const double cost = args.Plain(0, kNotNegative);
  const double salvage = args.Plain(1, kNotNegative);
  const double life = args.Plain(2, kPositive);
  const double start = args.Plain(3, kNotNegative);
  const double end = args.Plain(4);
  args.RequireOrder(start <= end, FLRuntimeError::kArgumentGreaterText, 3, 4);
  args.Require(end <= life, 4);
  // The flag is recognized by its type at the end of the list, so it may follow the end period
  // directly. With six arguments and a Boolean last, index 5 holds the flag and the factor takes
  // its default.
  const FLValue& last = call[call.count() - 1];
  const bool has_flag = last.tag() == FLValueTag::kBoolean;
  const double factor =
      has_flag && !call.Has(6) ? kDoubleDeclining : args.PlainOr(5, kDoubleDeclining, kNotNegative);
  // Between needs 0 <= start <= end <= life, which holds only when all the checks above have
  // passed.
  if (args.failed()) return false;

  using enum DecliningBalance::Ending;
  const DecliningBalance schedule(cost, salvage, life, factor,
                                  has_flag && last.boolean() ? kKeepDeclining : kStraightLine);
  return args.ReturnPlain(schedule.Between(start, end));
}

// An asset under the French rules. Period 0 runs from the purchase to the end of the first accounting period.
struct ProratedAsset {
  // Cost, salvage and rate are plain numbers here, not scaled ones, which is why the results leave
  // through ReturnPlain.
  double cost;
  double salvage;
  double period;
  double rate;
  DayCount first_period;

  double FirstAmount(double yearly_rate) const {
    return cost * yearly_rate * first_period.days / first_period.year_length;
  }

  double Linear() const {
    const double first = FirstAmount(rate);
    if (period == 0) return std::min(first, cost - salvage);
    // With cost 1000, salvage 100, rate 0.25 and half a year at first, period 0 takes 125, periods
    // 1 to 3 take 250 each, period 4 finds 25 left, and from period 5 on the remainder is negative
    // and becomes 0.
    const double left = cost - salvage - first - (period - 1) * cost * rate;
    return std::max(std::min(left, cost * rate), 0.0);
  }

  // In whole units. The last two periods take half of the rest each.
  double Degressive() const {
    const double life = 1 / rate;
    if (std::ceil(life) <= period) return 0;
    const double raised_rate = rate * (life <= 4 ? 1.5 : life < 6 ? 2 : 2.5);
    const double first = RoundPlain(std::min(FirstAmount(raised_rate), cost - salvage), 0);
    if (period == 0) return first;

    const double whole_life = std::floor(life);
    // The exponent stops growing at whole_life - 2, so the last two periods start from the same
    // book value and each takes half of it. At rate 0.15 the life is 6.67 and whole_life 6, so
    // these are periods 5 and 6.
    double book_value = (cost - first) * std::pow(1 - raised_rate, std::min(period - 1, whole_life - 2));
    const double amount = book_value * (period < whole_life - 1 ? raised_rate : 0.5);
    // The half taken by the period before has to come off before the salvage cap is applied, or
    // the last period could go below the salvage value.
    if (period >= whole_life) book_value -= amount;
    return std::max(std::min(RoundPlain(amount, 0), RoundPlain(book_value - salvage, 0)), 0.0);
  }
};

bool Amortization(FLCall& call) {
  constexpr double kDegressiveRateLimit = 0.5;
  const bool linear = call.id() == FLFunctionId::kAmorLINC;
  FinanceCall args(call);
  const double cost = args.Plain(0, kPositive);
  const DayNumber purchase = args.Date(1);
  const DayNumber first_period_end = args.Date(2);
  args.Require(purchase <= first_period_end, 2);
  const double salvage = args.Plain(3);
  args.Require(salvage <= cost, 3);
  const double period = args.Count(4, kNotNegative);
  const double rate = args.Plain(5, kPositive);
  // A rate below 0.5 means a life above 2, which keeps the exponent whole_life - 2 in Degressive
  // from going negative.
  args.Require(linear || rate < kDegressiveRateLimit, 5);
  const Basis basis = args.DayBasis(6);
  args.Require(basis != Basis::kActualBy360, 6);

  ProratedAsset asset{cost, salvage, period, rate, DayCountBasis(purchase, first_period_end, basis)};
  // The year length from DayCountBasis is replaced by that of the calendar year of purchase, 365
  // or 366 days.
  if (basis == Basis::kActualByActual)
    asset.first_period.year_length = DaysInYear(JulianDayToDate(purchase).year);
  return args.ReturnPlain(linear ? asset.Linear() : asset.Degressive());
}

// Both amortization functions share one handler, which tells them apart by the id of the call.
constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kSLN, SLN},
    {FLFunctionId::kSYD, SYD},
    {FLFunctionId::kDDB, DDB},
    {FLFunctionId::kDB, DB},
    {FLFunctionId::kVDB, VDB},
    {FLFunctionId::kAmorLINC, Amortization},
    {FLFunctionId::kAmorDEGRC, Amortization},
};

}  // namespace

FLFunctionFamily DepreciationFunctions() { return kFunctions; }

}  // namespace dictdriver
