/*
 * Prices bonds from a yield and finds the yield for a price. FindYield wraps a price function in a
 * root finder, which calls Evaluate for each yield it tries. Both Evaluate methods discount the
 * payments to the settlement and subtract the accrued interest.
 */
#include "formula/runtime/functions/finance/price_function.h"

#include <cmath>

#include "formula/runtime/functions/finance/root_finder.h"

namespace dictdriver {
namespace {

class FLPriceRootFinder final : public FLRootFinder {
 public:
  FLPriceRootFinder(double target, const FLPriceFunction& price) : target_(target), price_(price) {}

 private:
  double Evaluate(double yield) const override { return target_ - price_.Evaluate(yield); }

  double target_;
  // Held by reference, which is enough because the finder lives only within FindYield.
  const FLPriceFunction& price_;
};

// The present value of 1 at the end of each period, in a form that stays exact as the rate nears 0.
double AnnuityFactor(double rate, int periods) {
  // The formula would divide 0 by 0 at a rate of 0, where each payment is worth 1. Two periods at
  // 0.05 give 1.8594.
  return rate == 0 ? periods : -std::expm1(-periods * std::log1p(rate)) / rate;
}

}  // namespace

std::optional<double> FLPriceFunction::FindYield(double price, double guess) const {
  return FLPriceRootFinder(price, *this).FindRoot(guess);
}

double BondPayments::Coupon() const { return kFaceValue * rate / frequency; }

double BondPayments::GuessYield(double price, double years) const {
  // When the price equals the redemption this is the coupon rate itself. Price 95, redemption 100,
  // rate 0.06 and 10 years give 65 / 973.75 = 0.0668.
  return (redemption - price + kFaceValue * rate * years) /
         ((price - redemption) * (0.5 * years + 0.25) + kFaceValue * years);
}

double FLBondPriceFunction::Evaluate(double yield) const {
  const double rate = yield / bond_.frequency;
  // The annuity is valued at the start of the current period, and the power carries it forward to
  // the settlement.
  const double coupons = bond_.Coupon() * std::pow(1 + rate, accrued_) * AnnuityFactor(rate, coupons_left_);
  return bond_.redemption / std::pow(1 + rate, coupons_left_ - accrued_) + coupons -
         bond_.Coupon() * accrued_;
}

double FLBondPriceFunction::Duration(double yield) const {
  const double growth = 1 + yield / bond_.frequency;
  double discount = std::pow(growth, accrued_);
  double value = 0;
  double weighted_time = 0;
  for (int number = 1; number <= coupons_left_; ++number) {
    // Starting from growth to the power accrued_, payment `number` ends up discounted over number
    // - accrued_ periods.
    discount /= growth;
    const double worth = (bond_.Coupon() + (number == coupons_left_ ? bond_.redemption : 0)) * discount;
    value += worth;
    weighted_time += (number - accrued_) * worth;
  }
  return weighted_time / value / bond_.frequency;
}

double FLOddFirstPriceFunction::Evaluate(double yield) const {
  const double rate = yield / bond_.frequency;
  // Everything is first valued at the first coupon date. That coupon is in proportion to its
  // period, so a period of 1.5 pays one and a half coupons.
  const double at_first_coupon = bond_.Coupon() * (issue_to_first_ + AnnuityFactor(rate, later_coupons_)) +
                                 bond_.redemption / std::pow(1 + rate, later_coupons_);
  return at_first_coupon / std::pow(1 + rate, settlement_to_first_) -
         bond_.Coupon() * (issue_to_first_ - settlement_to_first_);
}

}  // namespace dictdriver
