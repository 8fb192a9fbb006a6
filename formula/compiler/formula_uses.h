#pragma once

#include <cstdint>
#include <set>
#include <unordered_set>
#include <vector>

#include "formula/core/host_formula.h"
#include "platform/ref_ptr.h"

namespace dictdriver {

enum class EvaluationTime { kNotFixed, kBeforeReading, kWhileReading, kWhilePrinting };

// Borrowed objects in the order of their first mention.
template <typename T>
class UniqueList {
 public:
  // False when it was there already.
  bool AddUnique(T& entry) {
    if (!known_.insert(&entry).second) return false;
    entries_.push_back(&entry);
    return true;
  }

  const std::vector<T*>& entries() const { return entries_; }

 private:
  std::unordered_set<T*> known_;
  std::vector<T*> entries_;
};

// What the checks find that a formula uses. It decides when the host can evaluate the formula.
class FormulaUses {
 public:
  explicit FormulaUses(FLFormulaUsage usage);

  FLFormulaUsage usage() const { return usage_; }
  bool IsRestricted() const;

  // False when the formula has another time already.
  bool FixEvaluationTime(EvaluationTime time);

  // Each notes a use, and answers whether the formula may be evaluated late enough for it.
  bool AdmitReadingTime();
  bool AdmitPrintingTime() { return !IsRestricted() && AdmitLateUse(printing_time); }
  bool AdmitAlerts() { return !IsRestricted() && AdmitLateUse(uses_alerts_); }
  bool AdmitSummaries() { return AdmitLateUse(summaries_); }
  bool AdmitConditionalSummaries() { return AdmitLateUse(conditional_summaries_); }
  bool AdmitRunningConditions() { return AdmitLateUse(running_conditions_); }
  bool AdmitPrintTimeValues() { return AdmitLateUse(print_time_values_); }

  // These hold a reference from now on, since folding may drop the node that has one.
  void AddObject(FLHostObject& object);
  void AddAlert(FLHostAlert& alert);

  void NoteAssignment(FLVariableScope scope);

  // The three reports of a successful compile, in the order in which they are made.
  void ReportFlags(FLHostFormula& formula) const;
  void ReportTimeAndAlerts(FLHostFormula& formula) const;
  void ReportLists(FLHostFormula& formula) const;

  bool reading_time = false;
  bool printing_time = false;
  bool foldable_objects = false;
  bool previous_next = false;
  bool current_date = false;
  bool text_comparison = false;
  bool default_attribute = false;
  bool current_field_value = false;
  bool number_to_words = false;
  bool long_texts = false;
  bool shared_state = false;

  UniqueList<FLVariableHandle> variables;
  std::set<uint16_t> user_functions;

 private:
  // For what is known only once all records are read.
  bool AdmitLateUse(bool& flag);

  FLFormulaUsage usage_;
  EvaluationTime time_;
  bool uses_alerts_ = false;
  bool summaries_ = false;
  bool conditional_summaries_ = false;
  bool running_conditions_ = false;
  bool print_time_values_ = false;
  bool shared_variable_ = false;
  UniqueList<FLHostObject> objects_;
  std::vector<RefPtr<FLHostObject>> held_objects_;
  UniqueList<FLHostAlert> alerts_;
  std::vector<RefPtr<FLHostAlert>> held_alerts_;
};

}  // namespace dictdriver
