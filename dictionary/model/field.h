#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "dictdriver/value_types.h"
#include "dictionary/model/ids.h"
#include "physdb/schema/field_description.h"
#include "platform/text.h"
#include "tolib/object.h"

namespace dictdriver {

class CSRecordStream;
class DictionaryTable;
class FLHostObject;
class MetadataField;
class PhysDbField;
class PhysDbTable;
struct FieldRecord;

// One field of a dictionary table: a DictionaryDatabaseField or a DictionaryFormulaField.
class DictionaryField : public CSObjectWithID {
 public:
  using List = std::vector<std::unique_ptr<DictionaryField>>;

  virtual bool IsDatabaseField() const { return false; }
  virtual bool IsFormulaField() const { return false; }
  bool IsServerField() const;

  // Null for a detached field.
  DictionaryTable* GetTable() const { return table_; }
  void SetTable(DictionaryTable* table);
  // Does nothing unless `from` holds the field.
  void MoveToTable(DictionaryTable& from, DictionaryTable& to);

  const CString& GetName() const { return name_; }
  void SetName(TextView name);
  // "Table.Field"; the bare name without a table.
  CString GetQualifiedName() const;
  virtual TextView GetHelpText() const { return help_text_; }
  void SetHelpText(TextView text);
  // Carried for the program that made the dictionary.
  uint16_t GetUserType() const { return user_type_; }
  void SetUserType(uint16_t user_type) { user_type_ = user_type; }

  virtual DbValueType GetValueType() const = 0;
  // In bytes, but in characters for a database field of DB_TYPE_STRING.
  virtual uint32_t GetValueSize() const = 0;
  virtual uint16_t GetFileType() const { return kDefaultFileType; }
  virtual uint16_t GetNativeType() const { return 0; }
  virtual uint16_t GetNativeSize() const { return 0; }
  virtual std::optional<FieldDescriptionRecord> DescribeValue() const { return std::nullopt; }

  // Where the values come from. A formula field has no physical field, and answers with its own name.
  virtual PhysDbField* GetPhysicalField() const { return nullptr; }
  virtual PhysDbTable* GetSourceTable() const = 0;
  virtual CString DupSourceName() const { return name_; }
  virtual CString DupSourceFieldName() const { return name_; }
  virtual CString DupNameInSourceTable(TextView /*name*/) const { return name_; }

  // The field as the formula language sees it.
  virtual FLHostObject& GetHostObject() = 0;

  // Counts those who hold the field in order to read its values.
  void AddUse() { ++use_count_; }
  // Stops at 0. Answers the uses that remain.
  uint32_t ReleaseUse() { return use_count_ > 0 ? --use_count_ : 0; }
  bool IsInUse() const { return use_count_ > 0; }

  // A mark by which a save can be restricted to some fields; 0 is unmarked.
  uint16_t GetKind() const { return kind_; }
  virtual void SetKind(uint16_t kind) { kind_ = kind; }

  // Further fields that a client hangs on this one. An empty list leaves the present ones.
  void SetDependentList(List fields);
  const List& GetDependentList() const { return dependent_fields_; }
  bool HasDependents() const { return !dependent_fields_.empty(); }
  bool GetListFlag() const { return list_flag_; }
  void SetListFlag(bool flag) { list_flag_ = flag; }

  // A field of the same kind and source, with a new id, for `table` to add.
  virtual std::unique_ptr<DictionaryField> CopyFor(DictionaryTable& table) const = 0;

  // The loaders need a table that has a view, and fail when the field's source is not there.
  virtual bool LoadFromFieldRecord(const FieldRecord& record) = 0;
  virtual bool LoadFromComponent(MetadataField& source) = 0;
  virtual bool ReadFromStream(CSRecordStream& stream) = 0;
  virtual bool WriteToStream(CSRecordStream& stream) const = 0;

 protected:
  DictionaryField(DictionaryTable* table, uint32_t id, TextView name, TextView help_text);

  // Tells whoever finds the field by its name.
  virtual void OnRenamed();

  // What the two kinds load alike.
  void LoadCommonColumns(const FieldRecord& record);
  bool ReadName(CSRecordStream& stream);
  bool ReadHelpText(CSRecordStream& stream);

 private:
  void MarkModified();

  DictionaryTable* table_;
  CString name_;
  CString help_text_;
  List dependent_fields_;
  uint32_t use_count_ = 0;
  uint16_t user_type_ = 0;
  uint16_t kind_ = 0;
  bool list_flag_ = false;
};

}  // namespace dictdriver
