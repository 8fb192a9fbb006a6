/*
 * Walks a checked formula tree and records what it uses from the host, refusing whatever the
 * formula's usage or evaluation time does not admit. RegistrationPass makes a short-lived
 * Registration for each node it enters, which sorts by node kind and adds to the shared
 * FormulaUses. Objects are sorted further, and a referenced or summarized formula passes its own
 * demands on to this one. The Admit calls decide what is allowed, and Demand turns a refusal into
 * a failure at the node.
 */
#include "formula/compiler/checker/registration.h"

#include <algorithm>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/host_types.h"
#include "formula/compiler/tree_walk.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;
using Error = FLCompileError;

// The registration of one node, at which its errors lie.
class Registration {
 public:
  Registration(FLCompilation& compilation, const FLParseNode& node)
      : environment_(compilation.environment()),
        formula_(compilation.formula()),
        uses_(compilation.uses()),
        node_(node) {}

  void Register() {
    switch (node_.kind) {
      case kHostReference: return RegisterObject(node_.object());
      case kVariable: return RegisterVariable(node_.variable());
      case kFunctionName:
        if (node_.callee().custom_function) uses_.AddObject(*node_.callee().custom_function);
        return;
      case kAlertReference:
        Demand(uses_.AdmitAlerts(), Error::kFunctionTooEarly);
        return uses_.AddAlert(node_.alert());
      case kPreviousValue:
      case kNextValue:
      case kPreviousIsNull:
      case kNextIsNull:
        // In a group selection the left test fails first, so printing time is not even asked for.
        return Demand(!SelectsGroups() && uses_.AdmitPrintingTime(), Error::kFunctionTooEarly);
      default: return;
    }
  }

 private:
  void Demand(bool condition, CSErrorCode otherwise) const {
    if (!condition) Fail(otherwise, node_);
  }

  bool SelectsGroups() const { return uses_.usage() == FLFormulaUsage::kGroupSelection; }

  void RegisterVariable(FLVariable& variable) {
    // A variable named by many nodes is registered once; a set handle marks it as done.
    if (variable.handle) return;
    if (variable.scope == FLVariableScope::kShared)
      Demand(uses_.AdmitPrintingTime(), Error::kSharedVariableNotAllowed);
    Demand(variable.scope == FLVariableScope::kLocal || !uses_.IsRestricted(), Error::kOnlyLocalsAllowed);
    variable.handle = FindOrDeclare(variable);
    Demand(variable.handle != nullptr, Error::kCannotDeclareVariable);
    uses_.variables.AddUnique(*variable.handle);
  }

  FLVariableHandle* FindOrDeclare(const FLVariable& variable) const {
    FLVariableStore* store = environment_.GetVariableStore();
    if (!store) return nullptr;
    if (FLVariableHandle* known = store->GetVariableHandle(variable.name, variable.scope, &formula_)) {
      if (known->GetValueType() == variable.type) return known;
      // A handle of the same name but another type gives way only while nothing uses it. Clearing
      // its name frees the name for the declaration below.
      Demand(known->GetUseCount() == 0, Error::kVariableTypeInUse);
      known->SetName({});
    }
    return store->DeclareVariable(variable.name, variable.type, variable.scope, &formula_);
  }

  void RegisterObject(FLHostObject& object) {
    uses_.AddObject(object);
    if (object.IsRecordValue()) Demand(uses_.AdmitReadingTime(), Error::kReferenceTooEarly);
    uses_.long_texts |= IsLongTextType(object.GetValueType());
    if (uses_.IsRestricted()) CheckReferenceUse(object);

    // Takes the first branch that fits, so a formula is handled as one even if a later test would
    // hold for it too.
    if (FLHostFormula* formula = AsFormula(&object)) {
      AdmitFormulaReference(*formula);
    } else if (object.IsExpressionObject()) {
      AdmitExpressionObject(object);
    } else if (object.IsSummary()) {
      AdmitSummaryObject(object);
    } else if (object.IsConditionalSummary()) {
      AdmitConditionalSummary(object);
    } else if (object.IsGroupNameObject()) {
      AdmitGroupNameObject(object);
    } else {
      uses_.foldable_objects |= object.IsFirstFoldableKind();
    }
  }

  void CheckReferenceUse(FLHostObject& object) const {
    const bool is_field = object.IsRecordValue();
    // First whether the object may be used, then whether it can be evaluated, so the error for use
    // wins when both fail.
    Demand(environment_.CanUseObject(object, formula_),
           is_field ? Error::kFieldNotUsable : Error::kObjectNotUsable);
    Demand(environment_.CanEvaluateObject(object, formula_),
           is_field ? Error::kFieldNotEvaluable : Error::kObjectNotEvaluable);
  }

  // What a referenced formula uses, this one uses too.
  void AdmitFormulaReference(FLHostFormula& used) {
    // Each refusal is told as kFormulaTooEarly at the reference, not at the node inside the used
    // formula that caused it.
    const auto demand = [this](bool admitted) { Demand(admitted, Error::kFormulaTooEarly); };
    const DictionaryFormulaInterface* extended = AsDictionaryFormula(&used);
    // In these usages a print-time value is refused outright, whatever AdmitPrintTimeValues would
    // say.
    const bool runs_before_printing =
        SelectsGroups() || uses_.usage() == FLFormulaUsage::kRunningCondition || uses_.IsRestricted();

    if (used.GetEvaluationTimeFlag()) demand(uses_.AdmitReadingTime());
    if (used.UsesSummaries()) demand(uses_.AdmitSummaries());
    if (used.UsesPrintingTime()) demand(uses_.AdmitPrintingTime());
    if (used.UsesConditionalSummaries()) demand(uses_.AdmitConditionalSummaries());
    if (used.UsesCode9Objects()) demand(uses_.AdmitRunningConditions());
    // An alert flag counts only between two dictionary formulas.
    if (formula_.IsDictionaryFormula() && extended && extended->GetAlertFlag()) demand(uses_.AdmitAlerts());
    if (runs_before_printing) demand(!used.IsPrintTimeValue());
    if (used.UsesPrintTimeValues()) demand(uses_.AdmitPrintTimeValues());
    uses_.long_texts |= used.UsesLongTexts();
  }

  void AdmitExpressionObject(const FLHostObject& object) {
    if (!object.IsRecordValue() && object.IsPrintTimeValue()) {
      Demand(uses_.AdmitPrintingTime() && uses_.AdmitPrintTimeValues(), Error::kFunctionTooEarly);
    }
    if (object.GetFormulaUsage() == FLFormulaUsage::kRunningCondition) {
      Demand(uses_.AdmitRunningConditions(), Error::kFunctionTooEarly);
    }
  }

  void AdmitGroupNameObject(const FLHostObject& name) {
    // Refuses the name object that this very formula owns, which would make the formula depend on
    // itself.
    Demand(name.GetOwnerFormula() != &formula_, Error::kCircularReference);
    Demand(uses_.AdmitPrintingTime(), Error::kFunctionTooEarly);
  }

  void AdmitSummaryObject(const FLHostObject& summary) {
    Demand(uses_.AdmitSummaries(), Error::kFunctionTooEarly);
    AdmitSummarizedObject(summary);
  }

  void AdmitConditionalSummary(const FLHostObject& summary) {
    Demand(!SelectsGroups(), Error::kReferenceTooEarly);
    // This formula must not be among the conditions of the summary it refers to. A summary without
    // a summarized object fails here too, whereas AdmitSummaryObject lets it pass.
    Demand(std::ranges::count(summary.CollectConditionFormulas(), &formula_) == 0, Error::kCircularSummary);
    Demand(summary.GetSummarizedObject() != nullptr, Error::kSummaryUnavailable);
    Demand(uses_.AdmitConditionalSummaries(), Error::kReferenceTooEarly);
    AdmitSummarizedObject(summary);
  }

  void AdmitSummarizedObject(const FLHostObject& summary) {
    FLHostObject* object = summary.GetSummarizedObject();
    if (!object) return;
    // The flag is set without asking AdmitReadingTime, unlike for a record value that is
    // referenced directly, so a summarized field cannot fail here for being read too early.
    uses_.reading_time |= object->IsRecordValue();
    uses_.long_texts |= IsLongTextType(object->GetValueType());
    if (FLHostFormula* formula = AsFormula(object)) AdmitFormulaReference(*formula);
  }

  FLHostEnvironment& environment_;
  FLHostFormula& formula_;
  FormulaUses& uses_;
  const FLParseNode& node_;
};

struct RegistrationPass : TreeVisitor {
  bool Enter(const FLParseNode& node) {
    Registration(compilation, node).Register();
    return true;
  }

  FLCompilation& compilation;
};

}  // namespace

void CheckPass(FLCompilation& compilation, NodePtr& tree) {
  WalkTree(tree, RegistrationPass{{}, compilation});
}

}  // namespace dictdriver
