// The clean price of a bond as a function of its yearly yield, and the way back. Money is per 100 of face
// value, and time is counted in coupon periods.
#pragma once

#include <optional>

namespace dictdriver {

// Prices and redemption values are quoted per this much of face value.
inline constexpr double kFaceValue = 100;

class FLPriceFunction {
 public:
  virtual ~FLPriceFunction() = default;

  virtual double Evaluate(double yield) const = 0;

  // Nothing when the search from `guess` finds no yield with that price.
  std::optional<double> FindYield(double price, double guess) const;
};

// What every bond pays.
struct BondPayments {
  double rate;  // of the face value, in a year
  double redemption;
  int frequency;

  double Coupon() const;

  // Where the search for the yield starts.
  double GuessYield(double price, double years) const;
};

class FLBondPriceFunction final : public FLPriceFunction {
 public:
  FLBondPriceFunction(BondPayments bond, double accrued, int coupons_left)
      : bond_(bond), accrued_(accrued), coupons_left_(coupons_left) {}

  double Evaluate(double yield) const override;

  // The mean time to the payments, weighted by their present values; in years.
  double Duration(double yield) const;

 private:
  BondPayments bond_;
  double accrued_;
  int coupons_left_;
};

// The first period, from the issue to the first coupon, may be shorter or longer than the others.
class FLOddFirstPriceFunction final : public FLPriceFunction {
 public:
  FLOddFirstPriceFunction(BondPayments bond, double issue_to_first, double settlement_to_first,
                          int later_coupons)
      : bond_(bond),
        issue_to_first_(issue_to_first),
        settlement_to_first_(settlement_to_first),
        later_coupons_(later_coupons) {}

  double Evaluate(double yield) const override;

 private:
  BondPayments bond_;
  double issue_to_first_;
  double settlement_to_first_;
  int later_coupons_;
};

}  // namespace dictdriver
