#pragma once

#include <cstdint>
#include <memory>

#include "dictionary/model/formulas/compile_failures.h"
#include "formula/compiler/engine_environment.h"
#include "formula/core/variable_list.h"
#include "formula/core/variable_values.h"

namespace dictdriver {

class CompileRound;
class DictionaryFormulaField;
class DictionaryFormulaHost;
class DictionaryTable;
class DSValueProvider;
class FieldManager;

// What the formula language knows of one dictionary: its fields by name, the current row, and the variables,
// which keep their values for as long as the dictionary lives.
class DictionaryFormulaContext final : public FLEngineEnvironment {
 public:
  explicit DictionaryFormulaContext(FieldManager& manager);
  ~DictionaryFormulaContext() override;

  // Starts the formula engine. A context for which this fails is of no use.
  CSErrorCode Initialize();

  CSErrorCode Compile(DictionaryFormulaField& formula);
  // The last step in loading a table. When a compile has caused the load, the answer is provisional: a table
  // that fails is unloaded before that compile returns.
  bool CompileFormulasOf(DictionaryTable& table);
  // Between the two, the requests above are one: each formula that they meet is compiled once, with one
  // current date. BeginRequest is false when one has begun already, which then goes on.
  bool BeginRequest();
  void EndRequest() noexcept;

  // What has failed to compile is not compiled again while the formulas, the names they may use and the
  // current date and time stay as they are. Whatever changes a formula or a name forgets it all.
  void ForgetCompileFailures() noexcept { failures_.Clear(); }
  // A table could not be read: what the current round found is let go as it ends, or at once outside one,
  // so that the next request tries again what may have failed for it.
  void NoteUnsettledFailure() noexcept;

  // Without a row every field is null. A formula that this one refers to runs once, however often it is
  // named.
  CSErrorCode Evaluate(DictionaryFormulaHost& formula, DSValueProvider* row);

  // A value that is carried for the caller of DictionaryFormulaField::EvaluateInto.
  uint32_t GetEvaluationContext() const { return evaluation_context_; }
  void SetEvaluationContext(uint32_t value) { evaluation_context_ = value; }

  FLVariableValueStore* GetVariableValueStore() override { return &variable_values_; }
  bool ForEachObject(const FormulaVisitor& visit) override;
  // A formula field of the default view gives the host of its column.
  CSErrorCode FindObject(TextView name, FLHostObject*& object) override;
  CSErrorCode GetCurrentValue(FLHostObject& object, RefPtr<FLHostValue>& value) override;
  // Without a reference to count: a field's text lies in the row, a formula's in its result.
  CSErrorCode GetCurrentData(FLHostObject& object, FLHostData& data, RefPtr<FLHostValue>& holder) override;
  FLCurrentDataReader GetCurrentDataReader(FLHostObject& object) override;
  bool InRepeatedGroupHeader() override;
  bool OnFirstRecord() override;
  bool OnLastRecord() override;
  void* GetRecordContext() override { return row_; }

 private:
  template <typename Request>
  auto InRound(Request request);
  // Sets the current date and time of the round that begins.
  void BeginRound();
  CSErrorCode Run(DictionaryFormulaHost& formula);
  // Readers of the current value, for an environment that is a context.
  static CSErrorCode ReadField(FLHostEnvironment& context, FLHostObject& field, FLHostData& data);
  static CSErrorCode ReadFormula(FLHostEnvironment& context, FLHostObject& formula, FLHostData& data);

  FieldManager& manager_;
  FormulaVariableList variables_;
  FormulaVariableValues variable_values_;
  CompileFailures failures_;
  int32_t failures_date_ = kNoDate;  // and time: the current ones of the rounds that found the failures
  int32_t failures_time_ = kNoTime;
  std::unique_ptr<CompileRound> request_;  // the round of the request that has begun, if one has
  CompileRound* round_ = nullptr;          // set while compiling
  DSValueProvider* row_ = nullptr;         // set while evaluating
  uint64_t evaluation_count_ = 0;
  uint32_t evaluation_context_ = 0;
};

}  // namespace dictdriver
