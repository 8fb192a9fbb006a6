/*
 * Collects the figures, runs them through Google Benchmark and prints them as a table. Each
 * Register call files a figure in the list for its type and hands its work to the library. main
 * then runs them with a TableReporter, which keeps the lowest value seen under each benchmark name
 * and, in Finalize, walks the lists to print the rows. The name is the sole link between the two
 * halves, so both build it with ReferenceName and MemberName. A missed limit is only marked in the
 * table, while a run that reports an error makes the program exit with 1.
 */
#include "bench/figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dictdriver::bench {
namespace {

constexpr int kRepetitions = 5;

template <typename Figure>
std::vector<Figure>& Registered() {
  // Built at the first call, so static initialisers in other source files can register in whatever
  // order they run.
  static std::vector<Figure> figures;
  return figures;
}

std::string ReferenceName(const Ratio& figure) { return figure.work_title + " (reference)"; }

std::string MemberName(const RatioSet& set, const std::string& member) { return set.title + "/" + member; }

// Multiplies by 1000 until the number reaches 1 or the units run out: 0.0025 s takes one step and
// prints as 2.5 ms.
std::string TimeText(double seconds) {
  const char* unit = "s";
  for (const char* smaller : {"ms", "us", "ns"}) {
    if (seconds >= 1) break;
    seconds *= 1000;
    unit = smaller;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.3g %s", seconds, unit);
  return text;
}

// A value equal to the limit passes, which lets a limit of 0 be met.
const char* Verdict(double value, double limit) { return value <= limit ? "" : " MISSED"; }

// Prints a row of the table for each figure that ran.
class TableReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::fprintf(stderr, "%s: %s\n", run.run_name.function_name.c_str(), run.error_message.c_str());
        failed_ = true;
      } else if (run.run_type == Run::RT_Iteration) {
        // Repetitions also bring aggregate runs such as the standard deviation; if they were let
        // in here, a small spread would pass for the best time.
        const auto amount = run.counters.find(kAmount);
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        const double value = amount == run.counters.end() ? seconds : amount->second.value;
        // Inserts on the first repetition and finds the same entry on later ones, so 3, 2 and 4
        // leave 2.
        double& best = best_.try_emplace(run.run_name.function_name, value).first->second;
        best = std::min(best, value);
      }
    }
  }

  void Finalize() override {
    for (const Ratio& figure : Registered<Ratio>()) {
      const std::optional<double> work = Best(figure.work_title);
      const std::optional<double> reference = Best(ReferenceName(figure));
      if (!work || !reference) continue;
      const double ratio = *work / *reference;
      std::printf("| %s | %s | %s | %s | %.2f%s | %g |\n", figure.work_title.c_str(), TimeText(*work).c_str(),
                  figure.reference_title.c_str(), TimeText(*reference).c_str(), ratio,
                  Verdict(ratio, figure.limit), figure.limit);
    }
    for (const RatioSet& set : Registered<RatioSet>()) {
      if (const std::optional<double> mean = GeometricMean(set)) {
        std::printf("| %s | | | | %.2f%s | %g |\n", MemberName(set, "geometric mean").c_str(), *mean,
                    Verdict(*mean, set.mean_limit), set.mean_limit);
      }
    }
    for (const Amount& figure : Registered<Amount>()) {
      if (const std::optional<double> amount = Best(figure.title)) {
        std::printf("| %s | %.3g %s%s | | | | %g %s |\n", figure.title.c_str(), *amount, figure.unit,
                    Verdict(*amount, figure.limit), figure.limit, figure.unit);
      }
    }
  }

  bool failed() const { return failed_; }

 private:
  std::optional<double> Best(const std::string& name) const {
    const auto found = best_.find(name);
    return found == best_.end() ? std::nullopt : std::optional(found->second);
  }

  // Of the ratios of the set, once every one of them has run.
  std::optional<double> GeometricMean(const RatioSet& set) const {
    // Logarithms weigh a halving and a doubling alike: ratios of 0.5 and 2 give a mean of 1, not
    // 1.25.
    double sum_of_logarithms = 0;
    // A copy, since the title must take the set's prefix to match the name that Register gave it.
    for (Ratio member : set.ratios) {
      member.work_title = MemberName(set, member.work_title);
      const std::optional<double> work = Best(member.work_title);
      const std::optional<double> reference = Best(ReferenceName(member));
      if (!work || !reference) return std::nullopt;
      sum_of_logarithms += std::log(*work / *reference);
    }
    if (set.ratios.empty()) return std::nullopt;
    return std::exp(sum_of_logarithms / static_cast<double>(set.ratios.size()));
  }

  std::map<std::string, double> best_;
  bool failed_ = false;
};

}  // namespace

bool Register(const Ratio& figure) {
  Registered<Ratio>().push_back(figure);
  // Wall time is what the reporter reads, and it includes waiting for child processes, which this
  // process's CPU time would leave out.
  benchmark::RegisterBenchmark(figure.work_title.c_str(), figure.work)
      ->UseRealTime()
      ->Repetitions(kRepetitions);
  benchmark::RegisterBenchmark(ReferenceName(figure).c_str(), figure.reference)
      ->UseRealTime()
      ->Repetitions(kRepetitions);
  return true;
}

bool Register(const Amount& figure) {
  Registered<Amount>().push_back(figure);
  benchmark::RegisterBenchmark(figure.title.c_str(), figure.work)->Iterations(1);
  return true;
}

bool Register(const RatioSet& figure) {
  Registered<RatioSet>().push_back(figure);
  // Members also enter the lists of their own types, and so get rows and limits besides the set's
  // mean.
  for (Ratio member : figure.ratios) {
    member.work_title = MemberName(figure, member.work_title);
    Register(member);
  }
  for (Amount member : figure.amounts) {
    member.title = MemberName(figure, member.title);
    Register(member);
  }
  return true;
}

}  // namespace dictdriver::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  dictdriver::bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.failed() ? 1 : 0;
}
