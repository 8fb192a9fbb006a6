// Tables of formulas and what they give.
#pragma once

#include <initializer_list>

#include <gtest/gtest.h>

#include "tests/kit/formula_host.h"

namespace dictdriver::kit {

struct Case {
  const char* formula;
  const char* result;  // as FormulaHost::Run gives it
};

// In order, so that later ones see the Global variables of earlier ones.
inline void ExpectResults(FormulaHost& host, std::initializer_list<Case> cases,
                          FLSyntax syntax = FLSyntax::kNative) {
  for (const Case& test : cases) EXPECT_EQ(host.Run(test.formula, syntax), test.result) << test.formula;
}

// Each in a host of its own.
inline void ExpectResults(std::initializer_list<Case> cases, FLSyntax syntax = FLSyntax::kNative) {
  for (const Case& test : cases) {
    FormulaHost host;
    ExpectResults(host, {test}, syntax);
  }
}

}  // namespace dictdriver::kit
