/*
 * Answers an entry of a table of 32 earlier states, picked by the number before, rather than the
 * state just made, which loosens the tie between neighbouring numbers. Seeding fills the table and
 * must come before a draw, so an unseeded Next seeds from the clock first.
 */
#include "formula/runtime/random_generator.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"

namespace dictdriver {
namespace {

constexpr uint32_t kModulus = 2147483647;
constexpr uint64_t kMultiplier = 16807;
constexpr int kWarmUpSteps = 8;
constexpr int kTableIndexShift = 26;  // leaves the top five of 31 bits
constexpr double kLargestNumber = 0.99999988;

uint32_t Stepped(uint64_t state) {
  return static_cast<uint32_t>(kMultiplier * (state % kModulus) % kModulus);
}

// The same instant gives the same sequence in every time zone.
uint64_t ClockSeconds() { return static_cast<uint64_t>(platform::GetClock().UnixSeconds()); }

}  // namespace

double FLRandomGenerator::Seed(double seed) {
  const double whole = std::fabs(std::trunc(seed));
  // Zero, NaN and anything from 2147483647 up become 1, since a state of 0 would step to 0 for
  // ever.
  state_ = whole >= 1 && whole < kModulus ? static_cast<uint32_t>(whole) : 1;
  for (int step = 0; step < kWarmUpSteps; ++step) state_ = Stepped(state_);
  std::generate(table_.rbegin(), table_.rend(), [this] { return state_ = Stepped(state_); });
  last_ = state_;
  return Draw();
}

double FLRandomGenerator::Next() {
  if (state_ == 0) Seed(Stepped(ClockSeconds()));
  return Draw();
}

double FLRandomGenerator::Last() const { return std::min(last_ * (1.0 / kModulus), kLargestNumber); }

double FLRandomGenerator::Draw() {
  // States stay below 2^31, so the index is 0 to 31: 134217728 picks entry 2.
  uint32_t& entry = table_[last_ >> kTableIndexShift];
  state_ = Stepped(state_);
  last_ = entry;
  entry = state_;
  return Last();
}

}  // namespace dictdriver
