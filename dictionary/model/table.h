#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "dictionary/model/field.h"
#include "dictionary/model/list_index.h"
#include "dictionary/model/named_object.h"
#include "dictionary/model/scoped_open.h"
#include "dictionary/storage/model_allowance.h"
#include "dictionary/storage/text_holder.h"
#include "platform/ref_ptr.h"
#include "tolib/error_chain.h"

namespace dictdriver {

class Dictionary;
class DictionaryFormulaField;
class DictionaryView;
class MetadataTable;
struct TableRecord;

// One table of a view, as the host sees it. It owns its fields.
//
// A table starts with the count of its fields only, and loads them at the first Open. From then on they stay.
class DictionaryTable final : public DictionaryNamedObject {
 public:
  DictionaryTable(DictionaryView& owner, uint32_t id);
  DictionaryTable(DictionaryView& owner, uint32_t id, TextView name, TextView help_text);
  // Shows every field of `source`. In the default view it becomes the table that stands for `source`.
  DictionaryTable(DictionaryView& owner, uint32_t id, PhysDbTable& source);
  // Copies the name, the help text and the fields that `other` has loaded.
  DictionaryTable(DictionaryView& owner, uint32_t id, const DictionaryTable& other);
  ~DictionaryTable() override;

  bool IsDictionaryTable() const override { return true; }
  DictionaryView& GetOwner() const { return *owner_; }
  void SetOwner(DictionaryView& owner) { owner_ = &owner; }
  Dictionary& GetDictionary() const;
  // Null for a table that gathers its fields from several sources, or has only formulas.
  PhysDbTable* GetPhysicalTable() const { return physical_table_; }
  void SetModified();

  const CString& GetName() const override { return name_; }
  // That of the physical table until the table is given one.
  TextView GetHelpText() const override;
  // Both change the physical table as well.
  void SetName(TextView name);
  void SetHelpText(TextView text);

  // One missing record, or one formula that does not compile, fails the load and leaves the table without
  // fields. The next Open tries again.
  bool Open() override;
  void Close() override;
  uint32_t GetOpenCount() const { return open_count_; }
  const OwnedList<DictionaryField>* GetFieldList() override;
  // The columns that its formula fields were loaded with.
  std::vector<DictionaryFormulaField*> CollectBoundColumns() const;
  // Compiles those columns. A table for which this fails is unloaded.
  bool CompileFormulas();
  // Takes a load back. Whatever compiled formula refers to the fields loses its code.
  void UnloadFields() noexcept;

  // Why the latest load that was tried failed, whatever failed after it in the same request.
  enum class LoadFailure : uint8_t {
    kNone,        // it loaded
    kFormula,     // a formula of its own did not compile
    kDefinition,  // its fields, or its physical table's, could not be read as the dictionary gives them
  };
  LoadFailure GetLoadFailure() const { return load_failure_; }
  // For kFormula: the column that failed (empty where none is known), the formula whose error the compile
  // left, which is another where the column failed for one that it uses (empty where the error names none),
  // and that error.
  const CString& GetFailedFormulaName() const { return failed_formula_; }
  const CString& GetCauseFormulaName() const { return cause_formula_; }
  const CSErrorInfoPtr& GetFailureError() const { return failure_error_; }
  // `error` is what the column's compile left.
  void NoteFailure(const DictionaryFormulaField* column, const CSErrorInfoPtr& error);

  // These concern the fields that are loaded. Each finder answers the first match, or null.
  const OwnedList<DictionaryField>& GetLoadedFields() const { return fields_; }
  size_t GetFieldCount() const { return fields_.size(); }
  DictionaryField* GetField(size_t position) const { return fields_.At(position); }
  std::optional<size_t> IndexOfField(const DictionaryField* field) const { return fields_.IndexOf(field); }
  DictionaryField* FindFieldByID(uint32_t id) const { return fields_.FindByID(id); }
  DictionaryField* FindFieldByName(TextView name) const { return fields_by_name_.Find(fields_, name); }
  DictionaryField* FindFieldByPhysicalFieldID(uint32_t id) const;

  DictionaryField& AddField(std::unique_ptr<DictionaryField> field);
  DictionaryField& InsertField(std::unique_ptr<DictionaryField> field, size_t position);
  // Null when the table does not hold it. Formulas that refer to it lose their code; links are not told.
  std::unique_ptr<DictionaryField> RemoveField(const DictionaryField* field);
  void OnFieldRenamed();

  bool HasMarkedFields() const;
  void SetFieldMarks(uint16_t mark);

  // Each of these fills a new table, before its view adds it.
  void LoadFromTableRecord(const TableRecord& record);
  bool LoadFromComponent(const RefPtr<MetadataTable>& source);
  // For the default view, whose tables stand for the physical tables of the same names.
  bool LoadFromComponentAndBind(const RefPtr<MetadataTable>& source);
  // Compiles no formula: that has to wait until the view has all its tables.
  bool ReadFromStream(CSRecordStream& stream);
  // A table that cannot be loaded is written without fields.
  bool WriteToStream(CSRecordStream& stream);

 private:
  bool IsLoaded() const;
  bool Load();
  bool LoadFields();
  bool LoadFieldsFromTables();
  bool LoadFieldsFromComponent();
  bool LoadFieldsFromPhysicalTable(const PhysDbTable& source);
  bool LoadPropertiesFromComponent(const RefPtr<MetadataTable>& source, std::optional<uint16_t> field_count);
  bool ReadField(CSRecordStream& stream);

  DictionaryView* owner_;
  CString name_;
  TextHolder help_text_;
  PhysDbTable* physical_table_ = nullptr;
  RefPtr<MetadataTable> component_;
  OwnedList<DictionaryField> fields_;
  NameIndex<DictionaryField> fields_by_name_;
  size_t declared_field_count_ = 0;  // never fewer than are loaded
  ModelAccount load_account_;
  uint32_t open_count_ = 0;
  LoadFailure load_failure_ = LoadFailure::kNone;
  CString failed_formula_;
  CString cause_formula_;
  CSErrorInfoPtr failure_error_;
};

}  // namespace dictdriver
