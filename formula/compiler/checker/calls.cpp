/*
 * Checks function calls in two steps, one on either side of the walk over their arguments.
 * BeginFunctionCall decides whether the formula may make the call and whether the arguments get
 * checked at all. CheckFunctionCall runs once the arguments have types: it turns named constants
 * into literals, matches other calls against the signature table, then has ApplyRule refine the
 * type, replace the node or note in FormulaUses what the formula depends on.
 */
#include "formula/compiler/checker/calls.h"

#include <utility>

#include "formula/compiler/checker/call_site.h"
#include "formula/compiler/checker/conversions.h"
#include "formula/compiler/checker/declared_calls.h"
#include "formula/compiler/checker/expressions.h"
#include "formula/compiler/checker/host_values.h"
#include "formula/compiler/checker/overloads.h"
#include "formula/compiler/checker/requirements.h"
#include "formula/compiler/checker/summaries.h"
#include "formula/compiler/named_constants.h"
#include "formula/core/limits.h"

namespace dictdriver {
namespace {

using enum FLFunctionId;

// Of Choose and Switch, whose arguments all lie on the stack at once.
constexpr size_t kMaxChoiceArguments = kMaxFormulaArrayLength;

void CheckChoose(const CallSite& call) {
  call.RequireCount(2, kMaxChoiceArguments);
  RequireNumber(call[0]);
  // The index stays out of the common type. With a Number and a Currency as the choices, the
  // Number is converted and the call is a Currency.
  call.node().type = ConvertToCommonType(call.slots().subspan(1));
}

void CheckSwitch(const CallSite& call) {
  // An odd count leaves a condition without its value. Three arguments would satisfy RequireCount,
  // and the loop below would then read call[3].
  if (call.size() % 2 != 0 && call.size() < kMaxChoiceArguments)
    Fail(FLCompileError::kTooFewArguments, call.node());
  call.RequireCount(2, kMaxChoiceArguments);
  FLValueType common = FLValueType::kNone;
  for (size_t index = 0; index < call.size(); index += 2) {
    RequireBoolean(call[index]);
    common = UnifyType(common, call[index + 1]);
  }
  // The values need a second pass, because the last of them can still widen the common type.
  for (size_t index = 1; index < call.size(); index += 2) ConvertToType(common, *call.slots()[index]);
  call.node().type = common;
}

void CheckMakeArray(FLParseNode& node) {
  node.kind = FLNodeKind::kArrayLiteral;
  // The argument list becomes the element list. The assignment destroys the function name, so the
  // call's name() must not be used from here on.
  node.first = std::move(node.second);
  CheckArrayLiteral(node);
}

// A single value has both its bounds, and includes them.
void CheckBoundTest(FormulaUses& uses, const CallSite& call) {
  const FLValueType type = call[0].type;
  if (ToRangeType(type) == FLValueType::kNone) Fail(FLCompileError::kInvalidOperand, call[0]);
  if (!IsRangeType(type)) {
    call.ReplaceByLiteral(FLValue::Boolean(true));
  } else if (call.id() == kIncludesLowerBound || call.id() == kIncludesUpperBound) {
    // Only the tests for an included bound count as comparing text, and only on string ranges.
    uses.text_comparison |= GetScalarType(type) == FLValueType::kString;
  }
}

// What the table of signatures cannot say.
void ApplyRule(FLCompilation& compilation, const CallSite& call) {
  FormulaUses& uses = compilation.uses();
  switch (call.id()) {
    case kRemainder:
    case kCDate:
    case kCTime:
    case kCDateTime:
    case kToText:
    case kInStr: return call.Match(SelectOverload(call));
    case kChoose: return CheckChoose(call);
    case kIIf: call.node().type = ConvertToCommonType(call.slots().subspan(1)); return;
    case kSwitch: return CheckSwitch(call);
    case kMakeArray: return CheckMakeArray(call.node());
    case kHasLowerBound:
    case kHasUpperBound:
    case kIncludesLowerBound:
    case kIncludesUpperBound: return CheckBoundTest(uses, call);
    case kRnd: uses.reading_time = true; return;
    case kToWords: uses.number_to_words = true; return;
    case kUserFunction: return CheckUserFunctionCall(uses, call);
    case kCustomFunction: return CheckCustomFunctionCall(compilation, call);
    default:
      if (IsSummaryFunction(call.id())) return CheckSummaryCall(compilation, call);
      if (IsHostFunction(call.id())) return CheckHostCall(compilation, call);
      uses.current_date |= DependsOnCurrentDate(call.id());
  }
}

}  // namespace

// A false answer keeps a blob argument away from CheckHostReference, which would refuse it with
// kBlobNotAllowed. The test takes a span of ids, so it depends on the order of FLFunctionId.
bool BeginFunctionCall(FLCompilation& compilation, const FLParseNode& call) {
  const FLFunctionId id = call.first->callee().id;
  if (compilation.formula().IsCustomFunction() && !IsCustomFunctionCallable(id)) {
    Fail(FLCompileError::kFunctionNotAllowedInFunction, *call.first);
  }
  // All that a formula can ask about a blob is whether it is null.
  return !(IsBetween(id, kPreviousIsNull, kNextIsNull) && call.second && IsBlobReference(*call.second));
}

void CheckFunctionCall(FLCompilation& compilation, NodePtr& slot) {
  const CallSite call(slot);
  // Constants leave before the signature look-up. Its result is dereferenced at once, so each id
  // that gets that far needs an entry in the table.
  if (const NamedConstant* constant = FindNamedConstant(call.id())) {
    call.RequireCount(0, 0);
    call.ReplaceByLiteral(FLValue::Number(constant->scaled_value));
    return;
  }

  WrapVariableValues(call.slots());
  if (call.id() == kCurrentFieldValue || call.id() == kGridRowColumnValue)
    RequireContextValues(compilation.formula(), call);

  const FunctionSignature& signature = *FindFunctionSignature(call.id());
  call.Match(signature.parameters);
  slot->type = signature.result == FunctionSignature::kTypeOfFirstArgument ? call[0].type : signature.result;
  // This comes last because a rule may override the type set above, or put another node in the
  // slot.
  ApplyRule(compilation, call);
}

}  // namespace dictdriver
