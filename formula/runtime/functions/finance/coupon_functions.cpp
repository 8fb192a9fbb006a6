// Day counts and coupon schedules, as formulas see them.

#include <algorithm>

#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/finance/finance_call.h"

namespace dictdriver {
namespace {

// The coupon functions take (settlement, maturity, frequency [, basis]).
constexpr size_t kFrequencyIndex = 2;

struct Terms {
  DayNumber settlement;
  DayNumber maturity;
  int frequency;
  Basis basis;
};

// The braces evaluate in order, so the dates are checked first, then the frequency, then the
// basis.
Terms ReadTerms(FinanceCall& args) {
  const auto [settlement, maturity] = args.Term();
  return {settlement, maturity, args.Frequency(kFrequencyIndex), args.DayBasis(3)};
}

// Passes the position of the frequency, from which args.Period reads it, and not terms.frequency.
CouponPeriod PeriodOf(FinanceCall& args, const Terms& terms) {
  return args.Period(terms.settlement, terms.maturity, kFrequencyIndex);
}

bool CoupDayBS(FLCall& call) {
  FinanceCall args(call);
  const Terms terms = ReadTerms(args);
  return args.ReturnPlain(DayCountBasis(PeriodOf(args, terms).previous, terms.settlement, terms.basis).days);
}

bool CoupDaysNC(FLCall& call) {
  FinanceCall args(call);
  const Terms terms = ReadTerms(args);
  const CouponPeriod period = PeriodOf(args, terms);
  // On the US 30/360 basis the day rules for month ends can keep the two parts of a period from
  // adding up to its length. The rest is therefore the nominal length less the accrued days: with
  // two coupons a year and 50 days accrued, 360 / 2 - 50 = 130.
  if (terms.basis != Basis::kUs30By360)
    return args.ReturnPlain(DayCountBasis(period.day, period.next, terms.basis).days);
  const DayCount accrued = DayCountBasis(period.previous, period.day, terms.basis);
  return args.ReturnPlain(accrued.year_length / terms.frequency - accrued.days);
}

bool CoupDays(FLCall& call) {
  FinanceCall args(call);
  const Terms terms = ReadTerms(args);
  const CouponPeriod period = PeriodOf(args, terms);
  const DayCount whole = DayCountBasis(period.previous, period.next, terms.basis);
  // Actual/actual takes the true length of this very period. The other bases use an equal share of
  // their year, which may be a fraction: 365 / 4 = 91.25.
  return args.ReturnPlain(terms.basis == Basis::kActualByActual ? whole.days
                                                                : whole.year_length / terms.frequency);
}

bool CoupPCD(FLCall& call) {
  FinanceCall args(call);
  return args.ReturnDate(PeriodOf(args, ReadTerms(args)).previous);
}

bool CoupNCD(FLCall& call) {
  FinanceCall args(call);
  const Terms terms = ReadTerms(args);
  return args.ReturnDate(args.NextCoupon(terms.settlement, terms.maturity, kFrequencyIndex));
}

bool CoupNum(FLCall& call) {
  FinanceCall args(call);
  const Terms terms = ReadTerms(args);
  const DayNumber next = args.NextCoupon(terms.settlement, terms.maturity, kFrequencyIndex);
  // The maturity counts as a coupon, so the result is 1 within the last period.
  return args.ReturnPlain(CountCoupons(next, terms.maturity, terms.frequency));
}

bool Days360(FLCall& call) {
  FinanceCall args(call);
  const DayNumber start = args.Date(0);
  const DayNumber end = args.Date(1);
  // Without the third argument the US method applies.
  const bool european = call.Has(2) && call.GetBooleanArg(2);
  // The dates are not put in order, so a start after the end gives a negative count: from 1 March
  // back to 1 February is -30.
  return args.ReturnPlain(
      DayCountBasis(start, end, european ? Basis::kEuropean30By360 : Basis::kUs30By360).days);
}

bool YearFrac(FLCall& call) {
  FinanceCall args(call);
  const DayNumber one = args.Date(0);
  const DayNumber other = args.Date(1);
  // The day counts expect the earlier date first. Sorting makes the result the same whichever way
  // round the dates are given.
  return args.ReturnPlain(
      DayCountBasis(std::min(one, other), std::max(one, other), args.DayBasis(2)).Years());
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kCoupDayBS, CoupDayBS}, {FLFunctionId::kCoupDaysNC, CoupDaysNC},
    {FLFunctionId::kCoupDays, CoupDays},   {FLFunctionId::kCoupPCD, CoupPCD},
    {FLFunctionId::kCoupNCD, CoupNCD},     {FLFunctionId::kCoupNum, CoupNum},
    {FLFunctionId::kDAYS360, Days360},     {FLFunctionId::kYearFrac, YearFrac},
};

}  // namespace

FLFunctionFamily CouponFunctions() { return kFunctions; }

}  // namespace dictdriver
