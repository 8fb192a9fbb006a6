/*
 * Runs the compiles and lookups that a host asks for, and answers their failures as error codes.
 * Compile sets up a fresh FLCompilation for each call, and CompileAs and CompileCondition wrap it
 * in a test of the result's type. ResolveSummary and ResolveReference do without an FLCompilation
 * of their own here and run their step inside RecordFailure, which turns a CompileFailure or a
 * lack of memory into a code.
 */
#include "formula/compiler/compiler_front.h"

#include "formula/compiler/checker/summaries.h"
#include "formula/compiler/compilation.h"
#include "formula/compiler/compile_failure.h"
#include "formula/compiler/host_types.h"
#include "formula/compiler/reference_compilation.h"
#include "formula/core/formula_error.h"

namespace dictdriver {
namespace {

bool IsAmount(DbValueType type) { return type == DB_TYPE_NUMBER || type == DB_TYPE_CURRENCY; }

// Sets what an empty formula will keep, and what DefaultAttribute takes its type from.
void ExpectResult(FLHostFormula& formula, DbValueType type) {
  const bool has_fixed_size = IsAmount(type) || type == DB_TYPE_BOOLEAN;
  formula.SetValueType(type);
  // Amounts and Booleans have the size that goes with their type; for the other types the largest
  // text size is assumed.
  formula.SetValueSize(has_fixed_size ? HostResultOf(HostTypeToValueType(type)).size : kMaxFormulaTextSize);
}

bool KeepsRequiredType(FLFormulaUsage usage) {
  using enum FLFormulaUsage;
  return usage == kAttribute || usage == kRunningCondition || usage == kRestrictedCondition ||
         usage == kRestrictedAttribute;
}

CSErrorCode WrongResultError(DbValueType required) {
  if (IsAmount(required)) return FLCompileError::kResultNotNumber;
  return required == DB_TYPE_BOOLEAN ? FLCompileError::kResultNotBoolean : FLCompileError::kResultNotString;
}

CSErrorCode RefuseResult(FLHostFormula& formula, DbValueType required, CSErrorCode error) {
  // The compile itself has succeeded and left code and a type with the formula. The code goes for
  // every usage, but the required type is put back only for those that KeepsRequiredType names. No
  // single place in the text is to blame, hence 0, 0.
  formula.DiscardCompiled();
  if (KeepsRequiredType(formula.GetFormulaUsage())) formula.SetValueType(required);
  return MakeFormulaError(error, &formula, 0, 0);
}

CSErrorCode CompileToType(FLCompilerFront& front, FLHostFormula& formula, DbValueType type,
                          CSErrorCode otherwise) {
  // Has to come before the compile: an empty formula keeps the type it finds, and so passes the
  // test below.
  ExpectResult(formula, type);
  const CSErrorCode error = front.Compile(formula);
  return Failed(error) || formula.GetValueType() == type ? error : RefuseResult(formula, type, otherwise);
}

}  // namespace

std::unique_ptr<FLCompilerFront> FLCompilerFront::Create(FLHostEnvironment& environment) {
  environment.ForEachObject([](FLHostFormula& formula) {
    formula.SetCompiled(false);
    return true;
  });
  return std::unique_ptr<FLCompilerFront>(new FLCompilerFront(environment));
}

CSErrorCode FLCompilerFront::Compile(FLHostFormula& formula, FLCompileLimits* met) {
  FLCompilation compilation(environment_, formula);
  const CSErrorCode code = compilation.Compile();
  // Copied before the compilation is destroyed, and after a failed compile as well.
  if (met) *met = compilation.limits();
  return code;
}

CSErrorCode FLCompilerFront::CompileAs(FLHostFormula& formula, DbValueType type) {
  return CompileToType(*this, formula, type, WrongResultError(type));
}

CSErrorCode FLCompilerFront::CompileCondition(FLHostFormula& formula) {
  return CompileToType(*this, formula, DB_TYPE_BOOLEAN, FLCompileError::kConditionNotBoolean);
}

CSErrorCode FLCompilerFront::ResolveSummary(FLHostFormula& formula, NodePtr& call) {
  return RecordFailure(&formula, [&] {
    if (!call) Fail(FLCompileError::kUnsupportedConstruct, SourceSpan{});
    // The kind is tested first, because the callee is read from the first child of a call.
    if (call->kind != FLNodeKind::kCall || !IsSummaryFunction(call->first->callee().id)) {
      Fail(FLCompileError::kUnsupportedConstruct, *call);
    }
    ResolveSummaryCall(environment_, CallSite(call));
  });
}

CSResult<RefPtr<FLHostObject>> FLCompilerFront::ResolveReference(FLHostFormula& formula) {
  RefPtr<FLHostObject> object;
  const CSErrorCode error =
      RecordFailure(&formula, [&] { object = CompileReference(environment_, formula); });
  if (Failed(error)) return error;
  return object;
}

}  // namespace dictdriver
