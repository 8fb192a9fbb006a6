#pragma once

namespace dictdriver {

// Depreciation by a fixed share of the book value in each period, down to the salvage value. Time counts
// periods from 0, and a part of a period takes its share of that period's amount. Takes no longer for a long
// life than a short one.
class DecliningBalance {
 public:
  enum class Ending {
    kKeepDeclining,
    kStraightLine,  // from the first period in which that writes off more
  };

  // Each period writes off factor / life of the book value, at most all of it.
  DecliningBalance(double cost, double salvage, double life, double factor, Ending ending);

  // The depreciation from `start` to `end`, where 0 <= start <= end <= life.
  double Between(double start, double end) const;

 private:
  bool ReachesSalvageByDeclining() const;
  double BookValueAfter(double periods) const;
  double StraightLineAmount(double period) const;
  double FirstStraightLinePeriod() const;

  // The periods from `first` up to, but not including, `last`.
  double UncappedAmount(double first, double last) const;
  double Amount(double first, double last) const;

  double PartOfPeriod(double period, double start, double end) const;

  double cost_;
  double salvage_;
  double life_;
  double rate_;
  Ending ending_;
  double switch_period_;
};

}  // namespace dictdriver
