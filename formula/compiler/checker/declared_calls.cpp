/*
 * Checks calls against declarations that come with the function instead of the signature table.
 * Both checks set the type of the call, enforce the declared number of arguments and add the
 * function's needs to those of the calling formula. They differ in the arguments: user functions
 * take them only in types that UFTypeAsSent can send, while custom functions have them converted.
 */
#include "formula/compiler/checker/declared_calls.h"

#include "formula/compiler/checker/conversions.h"
#include "formula/compiler/checker/requirements.h"
#include "formula/runtime/user_functions/manager.h"
#include "formula/runtime/user_functions/type_codes.h"

namespace dictdriver {
namespace {

// Names the widest type that the parameter takes.
CSErrorCode WrongArgumentError(UFArgumentType parameter) {
  if (parameter == UF_ARG_STRING_RANGE) return FLCompileError::kStringRequired;
  // Counts down from kStringRangeArray, so the first type that can be sent is the one with the
  // highest code. The answer therefore depends on the order of FLValueType. Code 0 is never tried.
  for (auto number = static_cast<uint32_t>(FLValueType::kStringRangeArray); number > 0; --number) {
    const auto type = static_cast<FLValueType>(number);
    if (UFTypeAsSent(type, parameter) != UF_ARG_NONE) return TypeRequiredError(type);
  }
  return FLCompileError::kUnsupportedConstruct;
}

}  // namespace

void CheckUserFunctionCall(FormulaUses& uses, const CallSite& call) {
  const uint16_t function = call.name().callee().user_function;
  const UFFunctionInfo* info = UFGetFunctionInfo(function);
  // The loop below indexes parameter_types up to parameter_count, so a count beyond
  // UF_MAX_PARAMETERS is refused before anything relies on it.
  if (!info || info->parameter_count > UF_MAX_PARAMETERS)
    Fail(FLCompileError::kUnsupportedConstruct, call.node());
  call.node().type = MapUFTypeToValueType(info->result_type);
  if (call.node().type == FLValueType::kNone) Fail(FLCompileError::kUnsupportedConstruct, call.node());

  uses.user_functions.insert(function);
  uses.shared_state |= info->keeps_job_state;
  if (info->needs_printing_time && !uses.AdmitPrintingTime())
    Fail(FLCompileError::kFunctionTooEarly, call.node());

  // There are no optional parameters here: the least and the most are the same.
  call.RequireCount(info->parameter_count, info->parameter_count);
  for (size_t index = 0; index < call.size(); ++index) {
    const UFArgumentType parameter = info->parameter_types[index];
    if (UFTypeAsSent(call[index].type, parameter) == UF_ARG_NONE)
      Fail(WrongArgumentError(parameter), call[index]);
  }
}

void CheckCustomFunctionCall(FLCompilation& compilation, const CallSite& call) {
  FLHostFormula& function = *call.name().callee().custom_function;
  compilation.CheckFormulaReference(function, call.node());
  // What the function depends on, the caller depends on too, so these flags are added to its own
  // and never cleared.
  compilation.uses().current_date |= function.UsesCurrentDate();
  compilation.uses().text_comparison |= function.UsesTextComparison();

  const FunctionDeclaration* declaration = function.GetFunctionDeclaration();
  if (!declaration) Fail(FLCompileError::kUnsupportedConstruct, call.node());
  // With three parameters of which two are required, a call may have two or three arguments. The
  // loop converts those given, and the upper limit keeps its index within the declared parameters.
  call.RequireCount(declaration->RequiredParameterCount(), declaration->parameters.size());
  for (size_t index = 0; index < call.size(); ++index) {
    ConvertToType(declaration->parameters[index].type, *call.slots()[index]);
  }
  call.node().type = declaration->result_type;
}

}  // namespace dictdriver
