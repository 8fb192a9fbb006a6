// Compiling takes time in proportion to the length of the formula.
#include <malloc.h>

#include <string>

#include "bench/figure.h"
#include "tests/kit/formula_host.h"

namespace dictdriver::bench {
namespace {

// Fields, variables, calls and constants that the folder runs, in turn.
template <size_t Terms>
void CompileSum(benchmark::State& state) {
  const char* const terms[] = {" + {O.Q} * 1.5", " - total", " + Round({O.Q}, 2)", " + 2 * 3"};
  std::string text = "local numberVar total; 0";
  for (size_t term = 0; term < Terms; ++term) text += terms[term % std::size(terms)];

  kit::FormulaHost host;
  host.AddField("O.Q", kit::NumberValue(12));
  kit::TestFormula& formula = host.AddFormula({}, text);
  for ([[maybe_unused]] auto iteration : state) {
    // The allocator keeps the pages of a small tree and returns those of a large one. Both start without any,
    // as the one compile of a logon does.
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
    if (Failed(formula.Compile())) return state.SkipWithError("the formula does not compile");
  }
}

const bool kRegistered = Register(
    Ratio{"compiling a formula of 10,000 terms", CompileSum<10000>, "one of 1,000", CompileSum<1000>, 13});

}  // namespace
}  // namespace dictdriver::bench
