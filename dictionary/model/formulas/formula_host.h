#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dictionary/model/formula_field.h"
#include "dictionary/model/formulas/field_host.h"
#include "formula/core/host_formula.h"
#include "tolib/error_chain.h"

namespace dictdriver {

// A formula field, as the formula language sees it. It keeps what the compiler and the runtime leave with the
// formula. Once it has been compiled it must not outlive the formula context.
class DictionaryFormulaHost final : public DictionaryFormulaInterface {
 public:
  explicit DictionaryFormulaHost(DictionaryFormulaField& field) : field_(field) {}
  ~DictionaryFormulaHost() override;

  DictionaryFormulaField& GetField() const { return field_; }
  const std::vector<DictionaryField*>& GetReferencedFields() const { return referenced_fields_; }
  // For a formula that refers to a field which is going away.
  void DiscardWithReferences() noexcept;

  // Hands the last result out to another formula.
  FieldDataValueHolder& GetHolder() { return holder_; }
  // Notes that the formula runs within that evaluation of the context. False when it has done so already.
  bool JoinEvaluation(uint64_t evaluation);

  void AddRef() override { field_.AddUse(); }
  void Release() override { field_.ReleaseUse(); }
  CString GetName() const override { return field_.GetName(); }
  bool IsRecordValue() const override { return true; }
  FLHostEnvironment* GetFormulaContext() const override;

  DbValueType GetValueType() const override { return field_.GetValueType(); }
  uint32_t GetValueSize() const override { return field_.GetValueSize(); }
  void SetValueType(DbValueType type) override { field_.SetValueType(type); }
  void SetValueSize(uint32_t size) override { field_.SetValueSize(size); }
  CString GetFormulaText() const override { return field_.GetFormulaText(); }
  void SetFormulaText(TextView text) override { field_.SetFormulaText(text); }
  FLFormulaUsage GetFormulaUsage() const override { return usage_; }
  void SetFormulaUsage(FLFormulaUsage usage) override { usage_ = usage; }

  CSErrorCode Compile() override { return field_.Compile(); }
  bool IsCompiled() const override { return compiled_; }
  void SetCompiled(bool compiled) override;
  // How many compiles of it have succeeded: what the requests to compile have cost.
  uint64_t GetCompileCount() const { return compile_count_; }
  // The compiler discards the code as each compile begins, and once more where one fails.
  uint64_t GetDiscardCount() const { return discard_count_; }
  // The thread's error as the code was last discarded: where the last compile failed, its failure.
  const CSErrorInfoPtr& GetErrorAtDiscard() const { return error_at_discard_; }
  void DiscardCompiled() override;
  const FLCodeBlock* GetCode() const override { return code_.get(); }
  // The code is paid from the dictionary's allowance, and throws std::bad_alloc, keeping the code it had,
  // when that will not pay.
  void SetCode(std::unique_ptr<FLCodeBlock> code) override;
  const FLValue* GetResultBuffer() const override { return has_result_ ? &result_ : nullptr; }
  void SetResultBuffer(const FLValue* result) override;

  void SetReferencedObjects(std::span<FLHostObject* const> objects) override;
  uint32_t GetReferencedFieldCount() const override { return referenced_fields_.size(); }
  FLHostObject* GetReferencedField(uint32_t index) const override;
  // Keeps each variable once.
  void SetDeclarations(std::span<FLVariableHandle* const> variables) override;
  uint32_t GetDeclarationCount() const override { return variables_.variables().size(); }
  FLVariableHandle* GetDeclaredVariable(uint32_t index) const override;
  bool GetEvaluationTimeFlag() const override { return needs_record_; }
  void SetEvaluationTimeFlag(bool needs_record) override { needs_record_ = needs_record; }

  // The usage tracker hears of these two only while the field is in use.
  void SetUsedUserFunctions(std::span<const uint16_t> indexes) override;
  void SetTrackedFlag(bool tracked) override;

 private:
  void DropCode() noexcept;
  void WithdrawUserFunctions() noexcept;
  void Track(bool tracked);

  DictionaryFormulaField& field_;
  std::unique_ptr<FLCodeBlock> code_;
  FLValue result_;  // keeps its storage across null results
  FieldDataValueHolder holder_;
  std::vector<DictionaryField*> referenced_fields_;
  FLVariableUses variables_;
  std::vector<uint16_t> user_functions_;
  uint64_t last_evaluation_ = 0;
  uint64_t compile_count_ = 0;
  uint64_t discard_count_ = 0;
  CSErrorInfoPtr error_at_discard_;
  // Each compile makes the code anew, in place of the last, so what is paid is the most that it has held.
  size_t code_paid_for_ = 0;
  FLFormulaUsage usage_ = FLFormulaUsage::kGeneral;
  bool has_result_ = false;
  bool compiled_ = false;
  bool needs_record_ = false;
  bool tracked_ = false;
};

}  // namespace dictdriver
