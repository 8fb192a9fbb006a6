/*
 * Holds what compiling and running leave with one formula field: code, last result, references,
 * variables and the uses reported to the usage tracker. Code enters through SetCode, which charges
 * the dictionary's allowance, and leaves through DropCode, which both discard methods share.
 * Changing the code invalidates the stored result. Reports to the tracker are remembered here, so
 * that the destructor can take back exactly what was reported.
 */
#include "dictionary/model/formulas/formula_host.h"

#include <new>
#include <unordered_set>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "dictionary/model/formulas/formula_context.h"
#include "dictionary/model/table.h"
#include "formula/runtime/user_functions/usage_tracker.h"

namespace dictdriver {
namespace {

// Needs a formula context. The setters check for one first, and the withdrawing paths get here
// only after something was reported.
UFUsageTracker& TrackerOf(const DictionaryFormulaField& field) {
  return *field.GetFormulaContext()->GetUsageTracker();
}

}  // namespace

DictionaryFormulaHost::~DictionaryFormulaHost() {
  WithdrawUserFunctions();
  Track(false);
}

FLHostEnvironment* DictionaryFormulaHost::GetFormulaContext() const { return field_.GetFormulaContext(); }

void DictionaryFormulaHost::SetCompiled(bool compiled) {
  if (compiled) ++compile_count_;
  compiled_ = compiled;
}

void DictionaryFormulaHost::DiscardCompiled() {
  DropCode();
  ++discard_count_;
  error_at_discard_ = GetThreadError();
}

void DictionaryFormulaHost::DiscardWithReferences() noexcept {
  DropCode();
  referenced_fields_.clear();
}

void DictionaryFormulaHost::DropCode() noexcept {
  // A null block costs 0, so this path cannot reach the charge or its bad_alloc, which lets
  // DropCode be noexcept.
  SetCode(nullptr);
  compiled_ = false;
}

void DictionaryFormulaHost::SetCode(std::unique_ptr<FLCodeBlock> code) {
  const size_t cost = code ? code->MemoryCost() : 0;
  // Only growth beyond the highest cost so far is charged: blocks of 100, 60 and 150 pay 100,
  // nothing and 50. The charge comes before the move, so a refusal leaves the old code and its
  // result in place.
  if (cost > code_paid_for_) {
    // To the compile, code that the allowance will not pay for is memory that could not be had.
    if (!field_.GetTable()->GetDictionary().ChargeModel(cost - code_paid_for_)) throw std::bad_alloc();
    code_paid_for_ = cost;
  }
  code_ = std::move(code);
  has_result_ = false;
}

void DictionaryFormulaHost::SetResultBuffer(const FLValue* result) {
  has_result_ = false;
  if (!result) return;
  result_.Assign(*result);
  has_result_ = true;
}

bool DictionaryFormulaHost::JoinEvaluation(uint64_t evaluation) {
  // After evaluation 6, the first call with 7 answers true and a second one false. The stored
  // number starts at 0, so an evaluation numbered 0 would seem joined already.
  return std::exchange(last_evaluation_, evaluation) != evaluation;
}

void DictionaryFormulaHost::SetReferencedObjects(std::span<FLHostObject* const> objects) {
  std::vector<DictionaryField*> fields;
  std::unordered_set<const DictionaryField*> seen;
  for (FLHostObject* object : objects) {
    DictionaryField* field = GetDictionaryFieldOfHost(object);
    // Objects that are not dictionary fields are dropped and repeats skipped, in order of first
    // mention: A, B, A gives A, B.
    if (field && seen.insert(field).second) fields.push_back(field);
  }
  referenced_fields_ = std::move(fields);
}

FLHostObject* DictionaryFormulaHost::GetReferencedField(uint32_t index) const {
  return index < referenced_fields_.size() ? &referenced_fields_[index]->GetHostObject() : nullptr;
}

void DictionaryFormulaHost::SetDeclarations(std::span<FLVariableHandle* const> variables) {
  std::vector<FLVariableHandle*> kept;
  std::unordered_set<const FLVariableHandle*> seen;
  for (FLVariableHandle* variable : variables) {
    if (seen.insert(variable).second) kept.push_back(variable);
  }
  variables_.Assign(kept);
}

FLVariableHandle* DictionaryFormulaHost::GetDeclaredVariable(uint32_t index) const {
  return index < variables_.variables().size() ? variables_.variables()[index] : nullptr;
}

void DictionaryFormulaHost::SetUsedUserFunctions(std::span<const uint16_t> indexes) {
  if (!field_.IsInUse() || !field_.GetFormulaContext()) return;
  std::vector<uint16_t> functions(indexes.begin(), indexes.end());
  // The new uses come first, so that a function in both lists is never out of use.
  for (const uint16_t index : functions) TrackerOf(field_).UsingFunction(index);
  // Must run before the assignment below, as it withdraws what the old list holds.
  WithdrawUserFunctions();
  user_functions_ = std::move(functions);
}

void DictionaryFormulaHost::WithdrawUserFunctions() noexcept {
  for (const uint16_t index : user_functions_) TrackerOf(field_).NotUsingFunction(index);
  user_functions_.clear();
}

void DictionaryFormulaHost::SetTrackedFlag(bool tracked) {
  if (field_.IsInUse() && field_.GetFormulaContext()) Track(tracked);
}

void DictionaryFormulaHost::Track(bool tracked) {
  // Makes repeated calls harmless: each increment is matched by at most one decrement, and an
  // untracked formula can be destroyed without a context.
  if (tracked == tracked_) return;
  if (tracked) {
    TrackerOf(field_).IncrementFormulaCount();
  } else {
    TrackerOf(field_).DecrementFormulaCount();
  }
  tracked_ = tracked;
}

}  // namespace dictdriver
