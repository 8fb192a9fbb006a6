// Compiling takes time in proportion to the length of the formula, and to the number of formulas and of
// their references to each other.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bench/figure.h"
#include "tests/kit/formula_host.h"

namespace dictdriver::bench {
namespace {

constexpr int kRounds = 25;

// Seconds of the timed part, or nothing when the work failed.
using TimedWork = std::function<std::optional<double>()>;

// The ratio of the best times of two works, run in turn round after round. A change in the machine's load
// then falls on both, and the best of many rounds is the one that the load spared most.
void TimeInTurn(benchmark::State& state, const TimedWork& work, const TimedWork& reference) {
  for ([[maybe_unused]] auto iteration : state) {
    double best_work = std::numeric_limits<double>::infinity();
    double best_reference = best_work;
    for (int round = 0; round < kRounds; ++round) {
      const std::optional<double> work_time = work();
      const std::optional<double> reference_time = reference();
      if (!work_time || !reference_time) return state.SkipWithError("a formula does not compile");
      best_work = std::min(best_work, *work_time);
      best_reference = std::min(best_reference, *reference_time);
    }
    state.counters[kAmount] = best_work / best_reference;
  }
}

// Of one compile. The allocator keeps the pages of a small tree and returns those of a large one; each
// compile starts without any, as the one compile of a logon does.
std::optional<double> TimeCompile(kit::TestFormula& formula) {
  malloc_trim(0);
  const auto start = std::chrono::steady_clock::now();
  const CSErrorCode error = formula.Compile();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (Failed(error)) return std::nullopt;
  return elapsed.count();
}

// Fields, variables, calls and constants that the folder runs, in turn.
class Sum {
 public:
  explicit Sum(size_t terms) {
    const char* const kinds[] = {" + {O.Q} * 1.5", " - total", " + Round({O.Q}, 2)", " + 2 * 3"};
    std::string text = "local numberVar total; 0";
    for (size_t term = 0; term < terms; ++term) text += kinds[term % std::size(kinds)];
    host_.AddField("O.Q", kit::NumberValue(12));
    formula_ = &host_.AddFormula({}, text);
  }

  std::optional<double> Compile() { return TimeCompile(*formula_); }

 private:
  kit::FormulaHost host_;
  kit::TestFormula* formula_;
};

void CompileSums(benchmark::State& state) {
  Sum large(10000);
  Sum small(1000);
  TimeInTurn(
      state, [&] { return large.Compile(); }, [&] { return small.Compile(); });
}

// Formulas that each add up the next ones, as far as there are any, and a field for the rest. The first
// compiles them all.
class Web {
 public:
  static constexpr int kReferences = 90;

  explicit Web(int count) {
    host_.AddField("O.Q", kit::NumberValue(12));
    for (int index = 0; index < count; ++index) {
      std::string text = "0";
      for (int used = index + 1; used <= index + kReferences; ++used)
        text += used < count ? " + {F" + std::to_string(used) + "}" : " + {O.Q}";
      formulas_.push_back(&host_.AddFormula("F" + std::to_string(index), text));
      formulas_.back()->type = DB_TYPE_NUMBER;
    }
  }

  std::optional<double> Compile() {
    for (kit::TestFormula* formula : formulas_) formula->compiled = false;
    return TimeCompile(*formulas_.front());
  }

 private:
  kit::FormulaHost host_;
  std::vector<kit::TestFormula*> formulas_;
};

void CompileWebs(benchmark::State& state) {
  Web large(800);
  Web small(80);
  TimeInTurn(
      state, [&] { return large.Compile(); }, [&] { return small.Compile(); });
}

// Ten times the work each. The host's look-up of a name takes a little longer among more of them.
const bool kRegistered =
    Register(Amount{"compiling a formula of 10,000 terms against one of 1,000", CompileSums, "times", 13}) &&
    Register(Amount{"compiling 800 formulas of 90 references against 80", CompileWebs, "times", 14});

}  // namespace
}  // namespace dictdriver::bench
