#pragma once

#include <memory>

#include "dictdriver/value_types.h"
#include "platform/ref_ptr.h"
#include "tolib/error_code.h"
#include "tolib/result.h"

namespace dictdriver {

class FLHostEnvironment;
class FLHostFormula;
class FLHostObject;
class FLParseNode;

// The limits that a compile ran into, itself or in the compiles of the formulas that it needed. Where it met
// none, its answer depends on the texts and the host's names alone, not on the thread or on what was compiled
// before it.
struct FLCompileLimits {
  bool stack = false;  // a guard of the thread's stack stopped a text or a chain of formulas
  bool chain = false;  // a chain of formulas longer than the language allows, which counts as circular
};

// Where a host has its formulas compiled. The environment must outlive it.
//
// A compile that succeeds leaves the code, the result's type and size, and the lists of what it uses with the
// formula. One that fails leaves the formula without code, and answers its first error, which is then on the
// thread's error chain with the place in the text.
class FLCompilerFront {
 public:
  // Marks every formula of the host as not compiled.
  static std::unique_ptr<FLCompilerFront> Create(FLHostEnvironment& environment);

  // `met`, where given, receives the limits that the compile ran into.
  CSErrorCode Compile(FLHostFormula& formula, FLCompileLimits* met = nullptr);
  // These two also fail when the result is of another type.
  CSErrorCode CompileAs(FLHostFormula& formula, DbValueType type);
  CSErrorCode CompileCondition(FLHostFormula& formula);

  // Replaces the parsed call of a summary function by a reference to the host's summary.
  CSErrorCode ResolveSummary(FLHostFormula& formula, std::unique_ptr<FLParseNode>& call);

  // The one field, summary, group name or special field that the formula's text names.
  CSResult<RefPtr<FLHostObject>> ResolveReference(FLHostFormula& formula);

 private:
  explicit FLCompilerFront(FLHostEnvironment& environment) : environment_(environment) {}

  FLHostEnvironment& environment_;
};

}  // namespace dictdriver
