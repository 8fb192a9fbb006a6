#include "formula/compiler/formula_uses.h"

namespace dictdriver {
namespace {

EvaluationTime EvaluationTimeOf(FLFormulaUsage usage) {
  switch (usage) {
    case FLFormulaUsage::kRecordSelection:
    case FLFormulaUsage::kRunningCondition: return EvaluationTime::kWhileReading;
    case FLFormulaUsage::kGroupSelection: return EvaluationTime::kWhilePrinting;
    default: return EvaluationTime::kNotFixed;
  }
}

}  // namespace

FormulaUses::FormulaUses(FLFormulaUsage usage) : usage_(usage), time_(EvaluationTimeOf(usage)) {}

bool FormulaUses::IsRestricted() const {
  return usage_ == FLFormulaUsage::kRestrictedCondition || usage_ == FLFormulaUsage::kRestrictedAttribute;
}

bool FormulaUses::FixEvaluationTime(EvaluationTime time) {
  if (time_ != EvaluationTime::kNotFixed && time_ != time) return false;
  time_ = time;
  reading_time |= time == EvaluationTime::kWhileReading;
  printing_time |= time == EvaluationTime::kWhilePrinting;
  return true;
}

bool FormulaUses::AdmitReadingTime() {
  reading_time = true;
  return time_ != EvaluationTime::kBeforeReading;
}

bool FormulaUses::AdmitLateUse(bool& flag) {
  flag = true;
  return time_ == EvaluationTime::kNotFixed || time_ == EvaluationTime::kWhilePrinting;
}

void FormulaUses::AddObject(FLHostObject& object) {
  if (objects_.AddUnique(object)) held_objects_.emplace_back(&object);
}

void FormulaUses::AddAlert(FLHostAlert& alert) {
  if (alerts_.AddUnique(alert)) held_alerts_.emplace_back(&alert);
}

void FormulaUses::NoteAssignment(FLVariableScope scope) {
  shared_state |= scope != FLVariableScope::kLocal;
  shared_variable_ |= scope == FLVariableScope::kShared;
}

void FormulaUses::ReportFlags(FLHostFormula& formula) const {
  formula.SetEvaluationTimeFlag(reading_time);
  formula.SetUsesSummaries(summaries_);
  formula.SetUsesConditionalSummaries(conditional_summaries_);
  formula.SetPrintingTime(printing_time);
  formula.SetUsesFoldableObjects(foldable_objects);
  formula.SetUsesPreviousNext(previous_next);
  formula.SetUsesCurrentDate(current_date);
  formula.SetUsesTextComparison(text_comparison);
  formula.SetUsesDefaultAttribute(default_attribute);
  formula.SetUsesCurrentFieldValue(current_field_value);
  formula.SetTrackedFlag(number_to_words);
  formula.SetUsesCode9Objects(running_conditions_);
  formula.SetUsesLongTexts(long_texts);
  formula.SetUsesPrintTimeValues(print_time_values_);
}

void FormulaUses::ReportTimeAndAlerts(FLHostFormula& formula) const {
  if (usage_ == FLFormulaUsage::kRunningCondition && !formula.GetEvaluationTimeFlag() &&
      !formula.UsesPrintingTime()) {
    formula.SetEvaluationTimeFlag(true);
  }
  if (IsRestricted()) formula.SetPrintingTime(true);
  if (DictionaryFormulaInterface* extended = AsDictionaryFormula(&formula)) {
    extended->SetUsesAlerts(uses_alerts_);
    extended->SetUsedAlerts(alerts_.entries());
  }
}

void FormulaUses::ReportLists(FLHostFormula& formula) const {
  formula.SetSharedStateFlag(shared_state);
  formula.SetSharedVariableFlag(shared_variable_);
  formula.SetDeclarations(variables.entries());
  formula.SetReferencedObjects(objects_.entries());
  formula.SetUsedUserFunctions(std::vector<uint16_t>(user_functions.begin(), user_functions.end()));
}

}  // namespace dictdriver
