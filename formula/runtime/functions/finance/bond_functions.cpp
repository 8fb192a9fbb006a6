// Bonds that pay coupons: with regular periods, or with an odd first or last one.

#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/finance/finance_call.h"
#include "formula/runtime/functions/finance/price_function.h"

namespace dictdriver {
namespace {

using enum FinanceCall::Sign;

// The arguments (rate, yield or price, redemption, frequency [, basis]), which end every price and yield
// function.
struct Quoted {
  BondPayments bond;
  // A yield when the caller wants a price, and a price when it wants a yield.
  double quote;
  Basis basis;
  // args.Period takes the position of the frequency argument, not its value, so the position
  // travels along.
  size_t frequency_index;
};

// `first` is the position of the rate; the others follow it without gaps. The sign that the quote
// must have depends on the caller, since a yield may be 0 where Yield demands a positive price.
Quoted ReadQuoted(FinanceCall& args, size_t first, FinanceCall::Sign of_quote,
                  FinanceCall::Sign of_redemption = kPositive) {
  const double rate = args.Plain(first, kNotNegative);
  const double quote = args.Plain(first + 1, of_quote);
  const BondPayments bond{rate, args.Plain(first + 2, of_redemption), args.Frequency(first + 3)};
  return {bond, quote, args.DayBasis(first + 4), first + 3};
}

// One last payment, which is discounted at simple interest.
struct LastPayment {
  double amount;
  double accrued_interest;
  double years_left;

  // With an amount of 103, accrued interest of 1.5 and a quarter of a year left, a yield of 0.04
  // gives 103 / 1.01 - 1.5, about 100.48.
  double Price(double yield) const { return amount / (1 + years_left * yield) - accrued_interest; }
  // The inverse of Price: the accrued interest is added back before the amount is compared with
  // what was paid. `years_left` must not be 0.
  double Yield(double price) const { return (amount / (price + accrued_interest) - 1) / years_left; }
};

// `accrued` is the part of the coupon period that has passed. At 0.5 with two coupons a year, the
// buyer owes half a coupon and waits 0.5 / 2 = 0.25 years.
LastPayment LastRegularPayment(const BondPayments& bond, double accrued) {
  return {bond.redemption + bond.Coupon(), accrued * bond.Coupon(), (1 - accrued) / bond.frequency};
}

bool Price(FLCall& call) {
  FinanceCall args(call);
  const SecurityTerm term = args.Term();
  const auto [bond, yield, basis, frequency_index] = ReadQuoted(args, 2, kNotNegative);
  const CouponPeriod period = args.Period(term.settlement, term.maturity, frequency_index);
  const double accrued = period.AccruedFraction(basis);
  // With one coupon left, the closed formula for simple interest applies; with more, the price
  // function takes over. Yield splits at the same point, so that the two stay inverses of each
  // other.
  if (period.coupons_left == 1) return args.ReturnPlain(LastRegularPayment(bond, accrued).Price(yield));
  return args.ReturnPlain(FLBondPriceFunction(bond, accrued, period.coupons_left).Evaluate(yield));
}

bool Yield(FLCall& call) {
  FinanceCall args(call);
  const SecurityTerm term = args.Term();
  const auto [bond, price, basis, frequency_index] = ReadQuoted(args, 2, kPositive, kAny);
  const CouponPeriod period = args.Period(term.settlement, term.maturity, frequency_index);
  const double accrued = period.AccruedFraction(basis);
  if (period.coupons_left == 1) return args.ReturnPlain(LastRegularPayment(bond, accrued).Yield(price));
  // The search needs a starting point, which is estimated from the price and the actual days to
  // maturity, whatever the basis.
  const double guess = bond.GuessYield(price, term.ActualDays() * kYearsPerDay);
  return args.ReturnRoot(FLBondPriceFunction(bond, accrued, period.coupons_left).FindYield(price, guess),
                         FLRuntimeError::kYieldNotFound);
}

bool Duration(FLCall& call) {
  const bool modified = call.id() == FLFunctionId::kMDuration;
  FinanceCall args(call);
  const SecurityTerm term = args.Term();
  const double rate = args.Plain(2, kNotNegative);
  const double yield = args.Plain(3, kNotNegative);
  // These functions take no redemption argument, so the face value stands in for it.
  const BondPayments bond{rate, kFaceValue, args.Frequency(4)};
  const Basis basis = args.DayBasis(5);
  const CouponPeriod period = args.Period(term.settlement, term.maturity, 4);
  // Leaves before the computation, so that it does not run on a period or a frequency that failed
  // its check.
  if (args.failed()) return false;
  const double years =
      FLBondPriceFunction(bond, period.AccruedFraction(basis), period.coupons_left).Duration(yield);
  // The modified form divides by the growth of one coupon period: 5 years at a yield of 0.06 with
  // two coupons a year become 5 / 1.03, about 4.85.
  return args.ReturnPlain(modified ? years / (1 + yield / bond.frequency) : years);
}

// From the period's day to the end of its schedule.
double PeriodsLeft(const CouponPeriod& period, Basis basis) {
  // The current period is also among the coupons left, hence the 1 taken off: 0.4 of a period and
  // 3 coupons left make 2.4 periods.
  return period.RemainingFraction(basis) + period.coupons_left - 1;
}

bool ACCRINT(FLCall& call) {
  FinanceCall args(call);
  const DayNumber issue = args.Date(0);
  const DayNumber first_interest = args.Date(1);
  const DayNumber settlement = args.Date(2);
  args.RequireDateBefore(0, 2);
  const double rate = args.Plain(3, kPositive);
  const double par = args.Amount(4, kPositive);
  const int frequency = args.Frequency(5);
  const Basis basis = args.DayBasis(6);
  // Both schedules are anchored on the first interest date, so their counts of coupons left can be
  // subtracted, even when the settlement lies after that date.
  const CouponPeriod first = args.Period(issue, first_interest, 5);
  const CouponPeriod last = args.Period(settlement, first_interest, 5);

  // Adds the rest of the issue's period, the whole periods between and the begun one. With 0.5
  // remaining and 3 coupons left at issue, and 1 left and 0.25 accrued at settlement, that is 2.5
  // - 1 + 0.25 = 1.75. Within a single period the sum is right only if the two fractions add up to
  // 1, which holds on the actual/actual basis; on the others the days are counted directly.
  const double periods = first.coupons_left == last.coupons_left && basis != Basis::kActualByActual
                             ? DayCountBasis(issue, settlement, basis).Years() * frequency
                             : PeriodsLeft(first, basis) - last.coupons_left + last.AccruedFraction(basis);
  return args.ReturnAmount(par * rate / frequency * periods);
}

bool OddFirstPeriod(FLCall& call) {
  // Goes into the guess alone, not into the price or the equation that is solved.
  constexpr double kJulianYearsPerDay = 1 / 365.25;
  const bool wants_price = call.id() == FLFunctionId::kOddFPrice;
  FinanceCall args(call);
  const SecurityTerm term{args.Date(0), args.Date(1)};
  const DayNumber issue = args.Date(2);
  const DayNumber first_coupon = args.Date(3);
  // The three checks together demand the order issue, settlement, first coupon, maturity.
  args.RequireDateBefore(2, 0);
  args.RequireDateBefore(0, 3);
  args.RequireDateBefore(3, 1);
  const auto [bond, quote, basis, frequency_index] = ReadQuoted(args, 4, kNotNegative);

  const CouponPeriod after_first = args.Period(first_coupon, term.maturity, frequency_index);
  const double off_schedule = after_first.AccruedFraction(basis);
  // The first coupon must lie on the maturity's schedule. A fraction of 0 means that it is a
  // coupon date. A fraction of 1 means that the basis counts a whole period up to it, as 30/360
  // does for a coupon on 30 March with a maturity on 31 March.
  args.Require(off_schedule == 0 || off_schedule == 1, 3);
  // Measured in regular periods on a schedule anchored on the first coupon, so a long first period
  // comes out above 1 and a short one below.
  const double issue_to_first = PeriodsLeft(args.Period(issue, first_coupon, frequency_index), basis);
  const double settlement_to_first =
      PeriodsLeft(args.Period(term.settlement, first_coupon, frequency_index), basis);

  const FLOddFirstPriceFunction price(bond, issue_to_first, settlement_to_first, after_first.coupons_left);
  if (wants_price) return args.ReturnPlain(price.Evaluate(quote));
  return args.ReturnRoot(
      price.FindYield(quote, bond.GuessYield(quote, term.ActualDays() * kJulianYearsPerDay)),
      FLRuntimeError::kYieldNotFound);
}

// The schedule runs on from the last coupon paid, so its counts of coupons left are 0 or less.
bool OddLastPeriod(FLCall& call) {
  const bool wants_price = call.id() == FLFunctionId::kOddLPrice;
  FinanceCall args(call);
  const SecurityTerm term{args.Date(0), args.Date(1)};
  const DayNumber last_interest = args.Date(2);
  args.RequireDateBefore(2, 0);
  args.RequireDateBefore(0, 1);
  const auto [bond, quote, given_basis, frequency_index] = ReadQuoted(args, 3, kNotNegative);
  // Every basis but the two 30/360 ones is computed as actual/actual from here on.
  const bool actual = given_basis != Basis::kUs30By360 && given_basis != Basis::kEuropean30By360;
  const Basis basis = actual ? Basis::kActualByActual : given_basis;

  const CouponPeriod bought = args.Period(term.settlement, last_interest, frequency_index);
  const CouponPeriod repaid = args.Period(term.maturity, last_interest, frequency_index);
  // Taking off a count that is 0 or less adds the whole periods since the last coupon: in the
  // second period the count is -1, and 0.25 accrued makes 1.25.
  const double to_settlement = bought.AccruedFraction(basis) - bought.coupons_left;
  // On the 30/360 bases the part up to maturity is found from the days that remain, which need not
  // equal 1 less the accrued part.
  const double to_maturity =
      (actual ? repaid.AccruedFraction(basis) : 1 - repaid.RemainingFraction(basis)) - repaid.coupons_left;

  // The payment at maturity carries the interest of the whole odd period, and the buyer owes the
  // seller the part up to settlement. Dividing the periods by the frequency turns them into years.
  const LastPayment payment{bond.redemption + bond.Coupon() * to_maturity, bond.Coupon() * to_settlement,
                            (to_maturity - to_settlement) / bond.frequency};
  return args.ReturnPlain(wants_price ? payment.Price(quote) : payment.Yield(quote));
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kPrice, Price},
    {FLFunctionId::kYield, Yield},
    {FLFunctionId::kDuration, Duration},
    {FLFunctionId::kMDuration, Duration},
    {FLFunctionId::kACCRINT, ACCRINT},
    {FLFunctionId::kOddFPrice, OddFirstPeriod},
    {FLFunctionId::kOddFYield, OddFirstPeriod},
    {FLFunctionId::kOddLPrice, OddLastPeriod},
    {FLFunctionId::kOddLYield, OddLastPeriod},
};

}  // namespace

FLFunctionFamily BondFunctions() { return kFunctions; }

}  // namespace dictdriver
