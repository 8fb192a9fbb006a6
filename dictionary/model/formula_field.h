#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dictionary/model/field.h"
#include "tolib/error_code.h"

namespace dictdriver {

class DictionaryFormulaContext;
class DictionaryFormulaHost;
class DictionaryView;
class DSValueProvider;
class FLValue;

// A field whose values a formula computes. One formula appears in three roles:
//
//   the definition  in the manager's list, under the formula's own name;
//   the column      in the "Formulas" table, under the name that users see; this is what is compiled and run;
//   a view's field  in any view table that shows it; it has no text, and only leads to the column.
//
// To read a view's formula field:
//
//   DictionaryFormulaField* column = field.FindColumn();   // once, with column->Compile()
//   if (!Failed(column->Evaluate(row))) Use(column->GetResultBuffer(), column->GetValueType());
class DictionaryFormulaField final : public DictionaryField {
 public:
  // `table` must have a view.
  DictionaryFormulaField(DictionaryTable& table, uint32_t id, TextView name = {}, TextView help_text = {});
  ~DictionaryFormulaField() override;

  bool IsFormulaField() const override { return true; }

  // The column that computes a view's field: the one of the field's name, else the one that it was loaded
  // with. Null when there is neither. Any other formula field answers itself.
  DictionaryFormulaField* FindColumn();
  const DictionaryFormulaField* FindColumn() const;
  // The column that a definition was made with, or a view's field was loaded with.
  DictionaryFormulaField* GetBoundColumn() const { return bound_column_; }
  void BindColumn(DictionaryFormulaField* column) { bound_column_ = column; }

  const CString& GetFormulaText() const { return formula_text_; }
  // Takes effect at the next Compile.
  void SetFormulaText(TextView text);

  // Always compiles anew, and so do the formulas that this one refers to, since the current date is folded
  // into the code; within a FormulaCompileRequest, those that it has compiled already are left as they are.
  // kGeneralFailure in a dictionary without a formula context. A view's field compiles its column.
  CSErrorCode Compile();
  // What the last compile found; before one, DB_TYPE_STRING and 0. A view's field answers for its column.
  DbValueType GetValueType() const override;
  uint32_t GetValueSize() const override;
  void SetValueType(DbValueType type) { value_type_ = type; }
  void SetValueSize(uint32_t size) { value_size_ = size; }

  // The database fields and the columns that the compiled formula names, each once. Null beyond the count.
  size_t GetReferencedFieldCount() const;
  DictionaryField* GetReferencedField(size_t position) const;
  // The database fields that an evaluation may read, those behind other formulas included, each once.
  std::vector<DictionaryField*> CollectDatabaseFields() const;
  // The physical table of the first database field that the formula, or a view's field's column, names.
  PhysDbTable* GetSourceTable() const override;

  // Runs the compiled formula for the current row of `row`. Evaluations in one dictionary must not overlap.
  CSErrorCode Evaluate(DSValueProvider& row);
  // The last result; null for a null value. It is good until the next Compile or Evaluate in this dictionary.
  const FLValue* GetResultBuffer() const;
  // Runs the formula outside any row, where every database field is null. A null result clears `value`.
  bool EvaluateInto(FLValue& value, uint32_t evaluation_context);

  FLHostObject& GetHostObject() override;
  DictionaryFormulaHost& GetFormulaHost() const { return *host_; }
  // Null in a dictionary whose formula engine could not be started.
  DictionaryFormulaContext* GetFormulaContext() const { return context_; }
  std::unique_ptr<DictionaryField> CopyFor(DictionaryTable& table) const override;

  // These find the column. Compiling it is left to the table, which may have to finish loading first.
  bool LoadFromFieldRecord(const FieldRecord& record) override;
  bool ReadFromStream(CSRecordStream& stream) override;
  // The metadata component supplies no formulas.
  bool LoadFromComponent(MetadataField&) override { return true; }
  bool WriteToStream(CSRecordStream& stream) const override;

 private:
  void OnRenamed() override;

  DictionaryFormulaContext* context_;
  DictionaryFormulaField* bound_column_ = nullptr;
  CString formula_text_;
  DbValueType value_type_ = DB_TYPE_STRING;
  uint32_t value_size_ = 0;
  const bool is_view_field_;
  std::unique_ptr<DictionaryFormulaHost> host_;
};

// For a caller that compiles many formulas for one purpose: while it lives, the compiles in the dictionary
// and the loads of its tables are one request, so that a formula which several of them meet is compiled
// once. Each compile still answers, and leaves the thread's error, as it would alone. Inside a request that
// has begun already, it does nothing.
class FormulaCompileRequest {
 public:
  // A null context is one that the dictionary does not have.
  explicit FormulaCompileRequest(DictionaryFormulaContext* context);
  explicit FormulaCompileRequest(const DictionaryView& view);
  ~FormulaCompileRequest();
  FormulaCompileRequest(const FormulaCompileRequest&) = delete;
  FormulaCompileRequest& operator=(const FormulaCompileRequest&) = delete;

  // Compiles first those of the columns that none of the others referred to when they were last compiled.
  // A column that such a one leads to is then compiled within it, as deep in a chain as it would be alone,
  // and answers the caller's compile as it would alone. When one fails, the request ends there, and each
  // compile after it is a request of its own again: how deep a chain may be shows only when it is compiled
  // whole.
  void CompileTopmostFirst(const std::vector<DictionaryFormulaField*>& columns);

 private:
  DictionaryFormulaContext* context_;  // null unless this began the request
};

// Null when `field` is null or a database field.
inline DictionaryFormulaField* AsFormulaField(DictionaryField* field) {
  return field && field->IsFormulaField() ? static_cast<DictionaryFormulaField*>(field) : nullptr;
}

}  // namespace dictdriver
