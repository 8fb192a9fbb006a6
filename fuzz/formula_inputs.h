// What the formula fuzzers share: how an input names a formula, the host that it runs in, and the seeds.
//
// The first byte of an input chooses the syntaxes and the usage. Then come the formula, a NUL, and the custom
// function F.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "tests/kit/formula_host.h"

namespace dictdriver::fuzz {

inline constexpr uint8_t kBasicFormula = 1;
inline constexpr uint8_t kBasicFunction = 2;

struct FormulaInput {
  std::string_view formula;
  FLSyntax syntax;
  FLFormulaUsage usage;
  std::string_view function;
  FLSyntax function_syntax;
};

// Of an input that is not empty.
FormulaInput ReadFormulaInput(std::span<const uint8_t> input);

// Fields of every type, groups, an alert and a formula, with a fixed print date.
struct FormulaFuzzHost : kit::FormulaHost {
  // With the input's custom function, not yet compiled.
  explicit FormulaFuzzHost(const FormulaInput& input);
};

// A long loop is no finding, and would starve the search.
std::string WithLoopLimit(std::string_view text, FLSyntax syntax);

Bytes FormulaSeed(uint8_t choices, std::string_view formula, std::string_view function = {});

// A call of every function, a formula of each kind of statement and operator, and the deepest texts.
std::vector<Bytes> FormulaSeeds();

}  // namespace dictdriver::fuzz
