/*
 * Evaluates each formula and checks its outcome against the expected text. Invalid-argument errors
 * are compared by the argument numbers in their message, which is why the resource strings are
 * loaded before the first row and unloaded after the last. All rows of a call share one host.
 */
#include "tests/formula/functions/cases.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "formula/core/runtime_error.h"
#include "formula/core/scaled_number.h"
#include "tolib/error_chain.h"
#include "tolib/resource_strings.h"

namespace dictdriver {
namespace {

// Only the language module's message tells which arguments are meant.
std::string ArgumentsInLastError() {
  // The first letter is left out so that Argument and argument both match. One digit is read after
  // each mark, and a message without a mark is returned whole, so the failed comparison shows it.
  constexpr std::string_view kMark = "rgument ";
  std::string message = ToUtf8(GetThreadError()->text());
  const size_t first = message.find(kMark);
  const size_t last = message.rfind(kMark);
  if (first == std::string::npos) return message;
  const auto number_at = [&](size_t mark) { return message.substr(mark + kMark.size(), 1); };
  return first == last ? "argument " + number_at(first)
                       : "arguments " + number_at(first) + ", " + number_at(last);
}

void ExpectOutcome(const kit::Outcome& outcome, std::string_view expected) {
  if (outcome.error == FLRuntimeError::kInvalidArgument) {
    EXPECT_EQ(ArgumentsInLastError(), expected);
  } else if (expected.starts_with('~') && !Failed(outcome.error) &&
             outcome.value.tag() == FLValueTag::kNumber) {
    // The expected text must contain a decimal point: "~1.25" has 2 decimals, so the unscaled
    // number may differ by 0.005.
    const size_t decimals = expected.size() - expected.find('.') - 1;
    EXPECT_NEAR(outcome.value.number() / kNumberScale, std::stod(std::string(expected.substr(1))),
                0.5 / std::pow(10, decimals));
  } else {
    EXPECT_EQ(outcome.Describe(), expected);
  }
}

}  // namespace

void ExpectCases(kit::FormulaHost& host, std::initializer_list<kit::Case> cases) {
  ResourceStringManager::Instance().Initialize();
  for (const kit::Case& row : cases) {
    SCOPED_TRACE(row.formula);
    ExpectOutcome(host.Evaluate(row.formula), row.result);
  }
  ResourceStringManager::Instance().UnloadAll();
}

void ExpectCases(std::initializer_list<kit::Case> cases) { ExpectCases(FLFormatOptions(), cases); }

void ExpectCases(const FLFormatOptions& options, std::initializer_list<kit::Case> cases) {
  kit::FormulaHost host(options);
  ExpectCases(host, cases);
}

}  // namespace dictdriver
