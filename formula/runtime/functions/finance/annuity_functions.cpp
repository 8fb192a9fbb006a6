// Loans and savings with equal payments at a constant rate. Money paid out is negative.

#include <cmath>

#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/finance/finance_call.h"
#include "formula/runtime/functions/finance/root_finder.h"

namespace dictdriver {
namespace {

using enum FinanceCall::Sign;

// Each function leaves out the member that it solves for.
struct Annuity {
  // The rate is that of one period, not of a year: 6% a year with monthly payments is 0.005 here,
  // and `periods` then counts months.
  double rate = 0;
  double periods = 0;
  double payment = 0;
  double present_value = 0;
  double future_value = 0;
  // 1 when payments fall at the beginning of a period, 0 when they fall at its end. TimingFactor
  // multiplies by it, and InterestIn compares it with 1.
  int timing = 0;

  double GrowthOver(double count) const { return std::pow(1 + rate, count); }
  // A payment at the beginning of its period earns one period's interest more.
  double TimingFactor() const { return 1 + rate * timing; }

  // This and the next three methods solve one equation: present_value * growth + payment *
  // TimingFactor() * (growth - 1) / rate + future_value = 0. At rate 0 the fraction would be 0 /
  // 0, so each has a branch that just adds up the payments. Paying -100 twice at 0.1 gives 100 *
  // 0.21 / 0.1 = 210.
  double FutureValue() const {
    if (rate == 0) return -payment * periods - present_value;
    const double growth = GrowthOver(periods);
    return -present_value * growth - payment * TimingFactor() * (growth - 1) / rate;
  }

  // The future value is discounted along with the payments, hence the division of the whole sum by
  // the growth. Two payments of -100 at 0.1 are worth 210 / 1.21, about 173.55.
  double PresentValue() const {
    if (rate == 0) return -payment * periods - future_value;
    const double growth = GrowthOver(periods);
    return (-TimingFactor() * ((growth - 1) / rate) * payment - future_value) / growth;
  }

  // For 1000 borrowed at 0.1 over 2 periods the growth is 1.21, and the payment is -(1210 * 0.1) /
  // 0.21, about -576.19.
  double Payment() const {
    if (rate == 0) return -(future_value + present_value) / periods;
    const double growth = GrowthOver(periods);
    return -((present_value * growth + future_value) * rate / TimingFactor()) / (growth - 1);
  }

  // Solves the equation for the growth and takes its logarithm to the base 1 + rate. With a
  // payment of -300 on 1000 at 0.1 the quotient is -300 / -200 = 1.5, which gives about 4.25
  // periods; nothing is rounded. A payment of -50 does not cover the interest of 100, so the
  // quotient is negative and its logarithm NaN.
  double Periods() const {
    if (rate == 0) return -(future_value + present_value) / payment;
    const double timed_payment = payment * TimingFactor();
    return std::log((timed_payment - future_value * rate) / (timed_payment + present_value * rate)) /
           std::log(1 + rate);
  }

  // Charges the rate on the debt left after the earlier payments, which is why the growth covers
  // period - 1. For 1000 at 0.1 over 2 periods, the first gives -100 and the second -110 + 0.1 *
  // 576.19, about -52.38. The payment comes from Payment(), so the `payment` member is not read.
  double InterestIn(double period) const {
    // With payments at the beginning, the first one is made before any interest has built up.
    if (rate == 0 || (timing == 1 && period == 1)) return 0;
    const double growth = GrowthOver(period - 1);
    return -growth * present_value * rate / TimingFactor() - (growth - 1) * Payment();
  }

  // In the first `count` periods of a loan that is paid off: what was paid, less what that took off the debt.
  double InterestPaidUpTo(double count) const {
    // The formula below does not give 0 here when payments fall at the beginning: it would leave
    // present_value / (1 + rate) - present_value.
    if (count == 0) return 0;
    const double paid = -Payment();
    const double growth = GrowthOver(count);
    // The debt right after the payment numbered `count`. After the last one it is set to exactly
    // 0, so that no rounding remainder gets into the total. The rate must not be 0.
    const double owed =
        count == periods ? 0 : (growth * present_value * rate / TimingFactor() - (growth - 1) * paid) / rate;
    return owed + paid * count - present_value;
  }
};

bool FV(FLCall& call) {
  FinanceCall args(call);
  // Read ahead of the braces, whose members are evaluated from left to right, so that the timing
  // is checked before the other arguments. Pmt does the same, while PV and NPer check it last.
  const int timing = args.PaymentTiming(4);
  const Annuity annuity{.rate = args.Plain(0),
                        .periods = args.Plain(1, kPositive),
                        .payment = args.Amount(2),
                        .present_value = args.AmountOrZero(3),
                        .timing = timing};
  return args.ReturnAmount(annuity.FutureValue());
}

bool PV(FLCall& call) {
  FinanceCall args(call);
  const Annuity annuity{.rate = args.Plain(0),
                        .periods = args.Plain(1, kPositive),
                        .payment = args.Amount(2),
                        .future_value = args.AmountOrZero(3),
                        .timing = args.PaymentTiming(4)};
  return args.ReturnAmount(annuity.PresentValue());
}

bool Pmt(FLCall& call) {
  FinanceCall args(call);
  const int timing = args.PaymentTiming(4);
  const Annuity annuity{.rate = args.Plain(0),
                        .periods = args.Plain(1, kPositive),
                        .present_value = args.Amount(2),
                        .future_value = args.AmountOrZero(3),
                        .timing = timing};
  return args.ReturnAmount(annuity.Payment());
}

bool NPer(FLCall& call) {
  FinanceCall args(call);
  const Annuity annuity{.rate = args.Plain(0),
                        .payment = args.Amount(1),
                        .present_value = args.Amount(2),
                        .future_value = args.AmountOrZero(3),
                        .timing = args.PaymentTiming(4)};
  return args.ReturnPlain(annuity.Periods());
}

// (rate, per, nper, pv [, fv [, type]])
Annuity ReadAnnuityWithPeriod(FinanceCall& args) {
  const double period = args.Plain(1, kPositive);
  const double periods = args.Plain(2, kPositive);
  // Periods count from 1, so the last one allowed is the one in which the annuity ends.
  args.Require(period <= periods, FLRuntimeError::kInconsistentArguments);
  // The payment stays 0, since both callers get it from Payment().
  return {.rate = args.Plain(0),
          .periods = periods,
          .present_value = args.Amount(3),
          .future_value = args.AmountOrZero(4),
          .timing = args.PaymentTiming(5)};
}

bool IPmt(FLCall& call) {
  FinanceCall args(call);
  args.PaymentTiming(5);  // checked first here, and last in PPmt
  const Annuity annuity = ReadAnnuityWithPeriod(args);
  return args.ReturnAmount(annuity.InterestIn(args.Plain(1)));
}

bool PPmt(FLCall& call) {
  FinanceCall args(call);
  const Annuity annuity = ReadAnnuityWithPeriod(args);
  // Payments are equal, so the principal is what the interest leaves: -576.19 less -100 is -476.19
  // in the first of two periods on 1000 at 0.1.
  return args.ReturnAmount(annuity.Payment() - annuity.InterestIn(args.Plain(1)));
}

// The equation cannot be solved for the rate directly, so this searches for a rate at which the
// computed future value meets the given one.
class FLRateRootFinder final : public FLRootFinder {
 public:
  explicit FLRateRootFinder(const Annuity& annuity) : annuity_(annuity) {}

 private:
  double Evaluate(double rate) const override {
    Annuity tried = annuity_;
    tried.rate = rate;
    // FutureValue() does not read the `future_value` member, so the member can hold the target.
    return tried.future_value - tried.FutureValue();
  }

  // A copy, because Rate passes a temporary that is gone once the constructor returns.
  Annuity annuity_;
};

bool Rate(FLCall& call) {
  // Keeps 1 + rate positive in any rate that is returned.
  constexpr double kLeastRate = -1 + 1e-6;
  FinanceCall args(call);
  const FLRateRootFinder finder({.periods = args.Plain(0, kPositive),
                                 .payment = args.Plain(1),
                                 .present_value = args.Plain(2),
                                 .future_value = args.PlainOr(3, 0),
                                 .timing = args.PaymentTiming(4)});
  const double guess = args.PlainOr(5, FLRootFinder::kUsualGuess);

  // The equation also has roots at and below -100%, which are no rates.
  std::optional<double> rate = finder.FindRoot(guess);
  // The second search starts from the same guess but widens upward, away from the roots that are
  // no rates. If it ends below the limit too, the result is emptied and goes to ReturnRoot without
  // a rate.
  if (rate && *rate < kLeastRate) rate = finder.FindRoot(guess, FLRootFinder::Widening::kUpward);
  if (rate && *rate < kLeastRate) rate.reset();
  return args.ReturnRoot(rate, FLRuntimeError::kRateNotFound);
}

// What is paid in a run of periods: (rate, nper, pv, start, end, type).
bool CumulativePayment(FLCall& call) {
  FinanceCall args(call);
  // The rate has to be positive because InterestPaidUpTo divides by it. The future value stays 0,
  // as that method assumes a loan that is paid off.
  Annuity loan{.rate = args.Plain(0, kPositive),
               .periods = args.Count(1, kPositive),
               .present_value = args.Amount(2, kPositive)};
  const double start = args.Count(3, kPositive);
  const double end = args.Count(4);
  args.Require(start <= end && end <= loan.periods, 4);
  const double timing = args.Count(5, kNotNegative);
  args.Require(timing <= 1, 5);
  loan.timing = timing == 1 ? 1 : 0;

  // Both ends count, so the total up to the period before `start` is taken off. For period 2 alone
  // of 1000 at 0.1 over 2 periods, 152.38 - 100 = 52.38.
  const double interest = loan.InterestPaidUpTo(end) - loan.InterestPaidUpTo(start - 1);
  if (call.id() == FLFunctionId::kCUMIPMT) return args.ReturnAmount(-interest);
  // The payments are negative and the interest here is positive, so the sum is the principal with
  // a negative sign: 52.38 - 576.19 = -523.81.
  return args.ReturnAmount(interest + loan.Payment() * (end - start + 1));
}

// The interest of one period when the principal is repaid in equal parts.
bool ISPMT(FLCall& call) {
  FinanceCall args(call);
  const double periods = args.Plain(2, kNotZero);
  // The debt falls by the same part each period, and the period given says how many parts are
  // already repaid. For 1000 at 0.1, period 1 of 4 gives 100 * (0.25 - 1) = -75, and period 0 the
  // full -100.
  return args.ReturnAmount(args.Amount(3) * args.Plain(0) * (args.Plain(1) / periods - 1));
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kFV, FV},
    {FLFunctionId::kPV, PV},
    {FLFunctionId::kPmt, Pmt},
    {FLFunctionId::kNPer, NPer},
    {FLFunctionId::kIPmt, IPmt},
    {FLFunctionId::kPPmt, PPmt},
    {FLFunctionId::kRate, Rate},
    {FLFunctionId::kCUMIPMT, CumulativePayment},
    {FLFunctionId::kCUMPRINC, CumulativePayment},
    {FLFunctionId::kISPMT, ISPMT},
};

}  // namespace

FLFunctionFamily AnnuityFunctions() { return kFunctions; }

}  // namespace dictdriver
