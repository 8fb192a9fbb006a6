// The worth and the return of a series of payments, one for each period or each on a date of its own.

#include <algorithm>
#include <cmath>

#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/finance/finance_call.h"
#include "formula/runtime/functions/finance/root_finder.h"

namespace dictdriver {
namespace {

using Values = std::span<const FLValue>;

// The first flow is discounted by one whole period. Each is divided by `scale` before anything else.
double PresentValue(Values flows, double rate, double scale) {
  double sum = 0;
  // A single flow of 110 at 0.1 is worth 110 / 1.1 = 100.
  for (size_t i = 0; i < flows.size(); ++i) sum += flows[i].number() / scale / std::pow(1 + rate, i + 1);
  return sum;
}

// Both members are views, so the argument values must outlive this and any root finder that holds
// it.
struct DatedFlows {
  Values flows;
  Values dates;  // as many, and none before the first

  double PresentValue(double rate) const {
    double sum = 0;
    for (size_t i = 0; i < flows.size(); ++i) {
      // The time runs from the first date, so the first flow is not discounted. Without flows the
      // loop never touches dates[0], and the sum is 0.
      const double years = ActualDays(dates[0].day(), dates[i].day()) * kYearsPerDay;
      sum += flows[i].number() / kNumberScale / std::pow(1 + rate, years);
    }
    return sum;
  }
};

class FLIrrRootFinder final : public FLRootFinder {
 public:
  explicit FLIrrRootFinder(Values flows) : flows_(flows) {}

 private:
  // Discounting the first flow too divides the whole sum by 1 + rate, and the scale divides it by
  // a constant; neither moves the root.
  double Evaluate(double rate) const override { return PresentValue(flows_, rate, kNumberScale); }

  Values flows_;
};

class FLXirrRootFinder final : public FLRootFinder {
 public:
  explicit FLXirrRootFinder(DatedFlows flows) : flows_(flows) {}

 private:
  double Evaluate(double rate) const override { return flows_.PresentValue(rate); }

  DatedFlows flows_;
};

// If all flows had one sign, their sum would keep that sign at any rate above -100% and have no
// root. Empty flows fail as well, because any_of finds nothing in them.
void RequireBothSigns(FinanceCall& args, Values flows) {
  args.Require(std::ranges::any_of(flows, [](const FLValue& flow) { return flow.number() > 0; }) &&
                   std::ranges::any_of(flows, [](const FLValue& flow) { return flow.number() < 0; }),
               FLRuntimeError::kCashFlowSigns);
}

// The dates are the argument after the flows. Empty after a failed check.
DatedFlows ReadDatedFlows(FinanceCall& args, size_t index) {
  const DatedFlows dated{args.Amounts(index), args.Moments(index + 1)};
  args.Require(dated.flows.size() == dated.dates.size(), FLRuntimeError::kArrayLengthsDiffer);
  for (const FLValue& date : dated.dates) {
    // The first date passes the comparison with itself, so for it the test is whether there is a
    // date at all.
    args.Require(date.day() != kNoDate && date.day() >= dated.dates[0].day(), index + 1);
  }
  // Hands out nothing after a failure, so that PresentValue cannot index a list of dates that is
  // shorter than the flows.
  return args.failed() ? DatedFlows{} : dated;
}

bool NPV(FLCall& call) {
  FinanceCall args(call);
  return args.ReturnAmount(PresentValue(args.Amounts(1), args.Plain(0), /*scale=*/1));
}

bool IRR(FLCall& call) {
  FinanceCall args(call);
  const Values flows = args.Amounts(0);
  RequireBothSigns(args, flows);
  // The search must not start on flows that failed the check.
  if (args.failed()) return false;
  return args.ReturnRoot(FLIrrRootFinder(flows).FindRoot(args.PlainOr(1, FLRootFinder::kUsualGuess)),
                         FLRuntimeError::kRateNotFound);
}

bool MIRR(FLCall& call) {
  FinanceCall args(call);
  const Values flows = args.Amounts(0);
  RequireBothSigns(args, flows);
  const double finance_rate = args.Plain(1);
  const double reinvest_rate = args.Plain(2);

  // The number of periods from the first flow to the last, which is one less than the number of
  // flows.
  const double last = static_cast<double>(flows.size()) - 1;
  double income_at_end = 0;
  double outlay_at_start = 0;
  for (size_t i = 0; i < flows.size(); ++i) {
    const double flow = flows[i].number();
    // Income grows at the reinvestment rate up to the last flow, and outlays are discounted at the
    // finance rate back to the first. Flows of 0 add to neither.
    if (flow > 0) income_at_end += flow * std::pow(1 + reinvest_rate, last - i);
    if (flow < 0) outlay_at_start += flow / std::pow(1 + finance_rate, i);
  }
  // The constant rate that turns the outlay into the income. For -100, 60, 60 reinvested at 0.1
  // the income is 66 + 60 = 126, and the root of 1.26 less 1 is about 0.1225.
  return args.ReturnPlain(std::pow(-income_at_end / outlay_at_start, 1 / last) - 1);
}

bool XNPV(FLCall& call) {
  FinanceCall args(call);
  const double rate = args.Plain(0, FinanceCall::Sign::kPositive);
  return args.ReturnPlain(ReadDatedFlows(args, 1).PresentValue(rate));
}

bool XIRR(FLCall& call) {
  FinanceCall args(call);
  const DatedFlows dated = ReadDatedFlows(args, 0);
  RequireBothSigns(args, dated.flows);
  if (args.failed()) return false;
  // With one date for all flows each exponent is 0, so the sum does not depend on the rate and a
  // search would have nothing to follow.
  if (std::ranges::all_of(dated.dates,
                          [&](const FLValue& date) { return date.day() == dated.dates[0].day(); })) {
    return args.ReturnPlain(0);
  }
  return args.ReturnRoot(FLXirrRootFinder(dated).FindRoot(args.PlainOr(2, FLRootFinder::kUsualGuess)),
                         FLRuntimeError::kRateNotFound);
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kNPV, NPV},   {FLFunctionId::kIRR, IRR},   {FLFunctionId::kMIRR, MIRR},
    {FLFunctionId::kXNPV, XNPV}, {FLFunctionId::kXIRR, XIRR},
};

}  // namespace

FLFunctionFamily CashFlowFunctions() { return kFunctions; }

}  // namespace dictdriver
