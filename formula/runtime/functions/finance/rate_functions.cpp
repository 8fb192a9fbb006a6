// Compounding, and prices quoted in fractions.

#include <cmath>

#include "formula/runtime/function_families.h"
#include "formula/runtime/functions/finance/finance_call.h"

namespace dictdriver {
namespace {

using enum FinanceCall::Sign;

// Splits the yearly rate over the periods and compounds it: a rate of 0.12 with 12 periods gives
// 1.01 to the 12th power less 1, about 0.1268.
bool Effect(FLCall& call) {
  FinanceCall args(call);
  const double rate = args.Plain(0, kPositive);
  const double periods = args.Count(1, kPositive);
  return args.ReturnPlain(std::pow(1 + rate / periods, periods) - 1);
}

// Undoes Effect by taking the periods-th root of the yearly growth: 0.1268 with 12 periods comes
// back as about 0.12.
bool Nominal(FLCall& call) {
  FinanceCall args(call);
  const double rate = args.Plain(0, kPositive);
  const double periods = args.Count(1, kPositive);
  return args.ReturnPlain((std::pow(1 + rate, 1 / periods) - 1) * periods);
}

bool FVSchedule(FLCall& call) {
  FinanceCall args(call);
  double value = args.Amount(0);
  // The rates arrive scaled and must be made plain before 1 is added. An amount of 100 with rates
  // of 0.1 and 0.2 gives 132; with no rates the amount is returned unchanged.
  for (const FLValue& rate : args.Amounts(1)) value *= 1 + ScaledToPlain(rate.number());
  return args.ReturnAmount(value);
}

// In a fractional price the decimals are a numerator: with sixteenths, 1.02 stands for 1.125.
bool ConvertDollarPrice(FLCall& call) {
  FinanceCall args(call);
  const double price = args.Plain(0);
  const double denominator = args.Count(1, kPositive);
  // The smallest power of ten not below the denominator, so that the numerator has enough decimal
  // places: 8 gives 10, 16 gives 100.
  const double shift = std::pow(10.0, std::ceil(std::log10(denominator)));
  const double whole = std::trunc(price);
  // Truncation goes towards zero, so the part keeps the price's sign and -1.02 in sixteenths
  // becomes -1.125.
  const double part = price - whole;
  const bool to_decimal = call.id() == FLFunctionId::kDollarDE;
  return args.ReturnPlain(whole + (to_decimal ? part * shift / denominator : part * denominator / shift));
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kEffect, Effect},
    {FLFunctionId::kNominal, Nominal},
    {FLFunctionId::kFVSchedule, FVSchedule},
    {FLFunctionId::kDollarDE, ConvertDollarPrice},
    {FLFunctionId::kDollarFR, ConvertDollarPrice},
};

}  // namespace

FLFunctionFamily RateFunctions() { return kFunctions; }

}  // namespace dictdriver
