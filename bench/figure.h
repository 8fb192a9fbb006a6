// The figures that the project holds itself to. Each is printed beside its limit, in one table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace dictdriver::bench {

using Measurement = std::function<void(benchmark::State&)>;

// The time of `work` against that of `reference`, each the best of several interleaved runs.
struct Ratio {
  std::string work_title;
  Measurement work;
  std::string reference_title;
  Measurement reference;
  double limit;
};

// Something other than time. `work` runs once, and leaves it in state.counters[kAmount].
struct Amount {
  std::string title;
  Measurement work;
  const char* unit;
  double limit;
};
constexpr char kAmount[] = "amount";

// Ratios that are also judged together, by their geometric mean, with amounts beside them. Each member is
// titled "title/member", so that the whole set runs in one process and its runs interleave.
struct RatioSet {
  std::string title;
  std::vector<Ratio> ratios;
  double mean_limit;
  std::vector<Amount> amounts;
};

// For the initialiser of a static; all answer true.
bool Register(const Ratio& figure);
bool Register(const Amount& figure);
bool Register(const RatioSet& figure);

}  // namespace dictdriver::bench
