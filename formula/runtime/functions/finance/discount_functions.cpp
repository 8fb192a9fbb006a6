// Securities without coupons: those sold at a discount, treasury bills, and those that pay their interest at
// maturity.

#include <cmath>
#include <limits>

#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/dates/months.h"
#include "formula/runtime/functions/finance/finance_call.h"
#include "formula/runtime/functions/finance/price_function.h"

namespace dictdriver {
namespace {

using enum FinanceCall::Sign;

// (settlement, maturity, first, second [, basis]). The two numbers are positive, and as held: scaled by 100.
struct Discounted {
  double first;
  double second;
  double years;
};

// Braces evaluate their items from left to right, so the checks run in the order of the arguments.
// A constructor call in parentheses would not promise that.
Discounted ReadDiscounted(FinanceCall& args) {
  const SecurityTerm term = args.Term();
  return {args.Amount(2, kPositive), args.Amount(3, kPositive), term.Count(args.DayBasis(4)).Years()};
}

// Both amounts are scaled alike, so the scale cancels and the ratio is plain. A price of 97 for
// 100 in half a year gives 0.03 / 0.5 = 0.06.
bool DISC(FLCall& call) {
  FinanceCall args(call);
  const auto [price, redemption, years] = ReadDiscounted(args);
  return args.ReturnPlain((redemption - price) / redemption / years);
}

// Differs from DISC in dividing by the price paid instead of the redemption: 3 / 97 / 0.5 =
// 0.0619.
bool SimpleYield(FLCall& call) {
  FinanceCall args(call);
  const auto [price, redemption, years] = ReadDiscounted(args);
  return args.ReturnPlain((redemption - price) / price / years);
}

bool Received(FLCall& call) {
  FinanceCall args(call);
  const auto [investment, discount, years] = ReadDiscounted(args);
  const double share_paid = 1 - ScaledToPlain(discount) * years;
  // When the discount eats up the whole amount, infinity makes ReturnAmount raise the overflow
  // error; the plain quotient could come out negative and pass as a result.
  return args.ReturnAmount(share_paid > 0 ? investment / share_paid
                                          : std::numeric_limits<double>::infinity());
}

bool PriceDisc(FLCall& call) {
  FinanceCall args(call);
  const auto [discount, redemption, years] = ReadDiscounted(args);
  // The discount was read as an amount, so it must be unscaled before it multiplies; the
  // redemption keeps its scale and gives it to the result.
  return args.ReturnAmount(redemption - redemption * ScaledToPlain(discount) * years);
}

constexpr double kBillYear = 360;

// (settlement, maturity, discount or price), for at most a year.
struct Bill {
  double days;
  double quote;
};

Bill ReadBill(FinanceCall& args) {
  const SecurityTerm term = args.Term();
  const double quote = args.Plain(2, kPositive);
  const CalendarDate start = JulianDayToDate(term.settlement);
  // A maturity exactly one year after the settlement is still accepted. The date is built from day
  // 1 and then given the settlement's day, since 29 February has no counterpart in the next year.
  args.Require(term.maturity <= DayNumberOf(WithDayOfMonth({start.year + 1, start.month, 1}, start.day)), 1);
  return {term.ActualDays(), quote};
}

// At a discount of 0.05 the scaled argument is 5, so 90 days cost 90 * 5 / 360 = 1.25 and the
// price is 98.75.
bool TBillPrice(FLCall& call) {
  FinanceCall args(call);
  const double days = ReadBill(args).days;
  // A scaled discount is one per 100 of face value.
  return args.ReturnPlain(kFaceValue - days * args.Amount(2) * (1 / kBillYear));
}

bool TBillYield(FLCall& call) {
  FinanceCall args(call);
  const auto [days, price] = ReadBill(args);
  return args.ReturnPlain((kFaceValue - price) / price * kBillYear / days);
}

// Beyond half a year the equivalent bond would have paid a coupon, which compounds.
bool TBillEq(FLCall& call) {
  constexpr double kHalfYear = 182;
  FinanceCall args(call);
  const auto [days, discount] = ReadBill(args);
  // The price per unit is 1 - discount * days / 360, and its simple yield over a 365-day year
  // reduces to this. 90 days at 0.05 give 18.25 / 355.5 = 0.0513.
  if (days <= kHalfYear) return args.ReturnPlain(365 * discount / (kBillYear - discount * days));
  const double years = days * kYearsPerDay;
  // Solves price * (1 + y / 2) * (1 + y * (years - 0.5)) = 1 for y, with the price per unit of
  // face value. The last fraction under the root is 1 - 1 / price. For 270 days at 0.05 the result
  // is about 0.0522. The divisor 2 * years - 1 is positive from 183 days on, which the branch
  // above ensures.
  const double root =
      std::sqrt(years * years - (2 * years - 1) * discount * days / (discount * days - kBillYear));
  return args.ReturnPlain((-2 * years + 2 * root) / (2 * years - 1));
}

// (settlement, maturity, issue, rate, yield or price [, basis]); per unit of face value.
struct InterestAtMaturity {
  // Holds the yield for PriceMat and the price per 100 for YieldMat; unlike the other fields, the
  // price is not per unit of face value.
  double quote;
  double repaid;   // at maturity, with the interest
  double accrued;  // by the settlement
  double years_left;
};

// The caller chooses the sign rule because a yield of 0 is meaningful, while YieldMat needs a
// price above 0.
InterestAtMaturity ReadInterestAtMaturity(FinanceCall& args, FinanceCall::Sign sign_of_quote) {
  const SecurityTerm term = args.Term();
  const DayNumber issue = args.Date(2);
  args.RequireDateBefore(2, 0);
  const double rate = args.Plain(3, kNotNegative);
  const double quote = args.Plain(4, sign_of_quote);
  const Basis basis = args.DayBasis(5);

  // The year of the first span serves all three.
  const DayCount held = DayCountBasis(issue, term.settlement, basis);
  // Only the days are taken from this span. A year length of its own could differ under some
  // bases, and the spans would no longer be on one scale.
  const double years_in_all = DayCountBasis(issue, term.maturity, basis).days / held.year_length;
  return {quote, 1 + years_in_all * rate, held.Years() * rate, term.Count(basis).days / held.year_length};
}

bool PriceMat(FLCall& call) {
  FinanceCall args(call);
  const auto [yield, repaid, accrued, years_left] = ReadInterestAtMaturity(args, kNotNegative);
  // With rate 0.06, yield 0.05, and half a year on each side of the settlement, this is 1.06 /
  // 1.025 - 0.03, a price of about 100.41.
  return args.ReturnPlain(kFaceValue * (repaid / (1 + years_left * yield) - accrued));
}

bool YieldMat(FLCall& call) {
  FinanceCall args(call);
  const auto [price, repaid, accrued, years_left] = ReadInterestAtMaturity(args, kPositive);
  // The buyer pays the accrued interest on top of the quoted price, so it belongs to the sum on
  // which the yield is earned. This undoes PriceMat.
  const double paid = price / kFaceValue + accrued;
  return args.ReturnPlain((repaid - paid) / paid / years_left);
}

bool ACCRINTM(FLCall& call) {
  FinanceCall args(call);
  const DayNumber issue = args.Date(0);
  const DayNumber settlement = args.Date(1);
  args.RequireOrder(issue <= settlement, FLRuntimeError::kArgumentNotLessText, 0, 1);
  const double rate = args.Plain(2, kPositive);
  const double par = args.Amount(3, kPositive);
  // Only par is scaled, so the product is a scaled amount.
  return args.ReturnAmount(DayCountBasis(issue, settlement, args.DayBasis(4)).Years() * rate * par);
}

// IntRate and YieldDisc take the same arguments and use the same formula, so they share
// SimpleYield.
constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kDISC, DISC},
    {FLFunctionId::kIntRate, SimpleYield},
    {FLFunctionId::kYieldDisc, SimpleYield},
    {FLFunctionId::kReceived, Received},
    {FLFunctionId::kPriceDisc, PriceDisc},
    {FLFunctionId::kTBillPrice, TBillPrice},
    {FLFunctionId::kTBillYield, TBillYield},
    {FLFunctionId::kTBillEq, TBillEq},
    {FLFunctionId::kPriceMat, PriceMat},
    {FLFunctionId::kYieldMat, YieldMat},
    {FLFunctionId::kACCRINTM, ACCRINTM},
};

}  // namespace

FLFunctionFamily DiscountFunctions() { return kFunctions; }

}  // namespace dictdriver
