// The figures that the project holds itself to. Each is printed beside its limit, in one table.
#pragma once

#include <benchmark/benchmark.h>

namespace dictdriver::bench {

using Measurement = void (*)(benchmark::State&);

// The time of `work` against that of `reference`, each the best of several interleaved runs.
struct Ratio {
  const char* work_title;
  Measurement work;
  const char* reference_title;
  Measurement reference;
  double limit;
};

// Something other than time. `work` runs once, and leaves it in state.counters[kAmount].
struct Amount {
  const char* title;
  Measurement work;
  const char* unit;
  double limit;
};
constexpr char kAmount[] = "amount";

// For the initialiser of a static; both answer true.
bool Register(const Ratio& figure);
bool Register(const Amount& figure);

}  // namespace dictdriver::bench
