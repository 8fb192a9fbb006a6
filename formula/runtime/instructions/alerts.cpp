#include "formula/runtime/instructions/alerts.h"

#include "formula/core/host_environment.h"

namespace dictdriver {
namespace {

bool FormulaHasNoCode(const FLHostFormula* formula) { return !formula || !formula->HasCode(); }

// Null unless the last result has that tag.
const FLValue* ResultOf(const FLHostFormula& formula, FLValueTag tag) {
  const FLValue* result = formula.GetResultBuffer();
  return result && result->tag() == tag ? result : nullptr;
}

CSResult<bool> IsTriggered(FLRuntime& runtime, const FLHostAlert& alert) {
  FLHostFormula* condition = alert.GetConditionFormula();
  if (!alert.IsEnabled() || FormulaHasNoCode(condition)) return false;
  if (const CSErrorCode code = runtime.Evaluate(*condition, runtime.case_sensitive()); Failed(code)) {
    return code;
  }
  const FLValue* truth = ResultOf(*condition, FLValueTag::kBoolean);
  return truth && truth->boolean();
}

bool PushMessage(FLRuntime& runtime, FLHostFormula& formula, TextView default_message) {
  RefPtr<FLHostValue> attribute;
  CSErrorCode code = runtime.environment().BindDefaultAttribute(formula, default_message, attribute);
  if (Failed(code)) return runtime.RaiseError(code);
  code = runtime.Evaluate(formula, runtime.case_sensitive(), {.default_attribute = attribute.get()});
  if (Failed(code)) return runtime.PassOnError(code);
  const FLValue* message = ResultOf(formula, FLValueTag::kString);
  return runtime.PushString(message ? message->text() : default_message);
}

}  // namespace

bool PushAlertIsTriggered(FLRuntime& runtime, const FLHostAlert& alert) {
  const CSResult<bool> triggered = IsTriggered(runtime, alert);
  return triggered ? runtime.PushBoolean(*triggered) : runtime.PassOnError(triggered.code());
}

bool PushAlertMessage(FLRuntime& runtime, const FLHostAlert& alert) {
  const CSResult<bool> triggered = IsTriggered(runtime, alert);
  if (!triggered) return runtime.PassOnError(triggered.code());
  if (!*triggered) return runtime.PushString({});
  FLHostFormula* formula = alert.GetMessageFormula();
  if (FormulaHasNoCode(formula)) return runtime.PushString(alert.GetDefaultMessage());
  return PushMessage(runtime, *formula, alert.GetDefaultMessage());
}

}  // namespace dictdriver
