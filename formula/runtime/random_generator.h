#pragma once

#include <array>
#include <cstdint>

namespace dictdriver {

// The numbers of Rnd, from 0 to just below 1: a multiplicative congruential generator with a shuffle table.
class FLRandomGenerator {
 public:
  // Starts the sequence that belongs to the whole part of |seed|, and answers its first number.
  double Seed(double seed);

  // Seeds from the clock when nothing else has.
  double Next();

  // The most recent number; 0 before the first.
  double Last() const;

 private:
  double Draw();

  uint32_t state_ = 0;  // 0 until seeded
  uint32_t last_ = 0;
  std::array<uint32_t, 32> table_{};
};

}  // namespace dictdriver
