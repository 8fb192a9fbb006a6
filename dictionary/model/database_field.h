#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "dictionary/model/field.h"
#include "dictionary/model/formulas/field_host.h"
#include "physdb/schema/field.h"

namespace dictdriver {

// A field that stands for one field of a physical table, and holds a use of it. Every such field that a table
// has loaded has its physical field.
class DictionaryDatabaseField final : public DictionaryField {
 public:
  // For one of the loaders to fill.
  DictionaryDatabaseField(DictionaryTable& table, uint32_t id) : DictionaryField(&table, id, {}, {}) {}
  DictionaryDatabaseField(DictionaryTable* table, uint32_t id, TextView name, TextView help_text,
                          PhysDbField& physical_field);
  // A detached field, which belongs to no table and owns its physical field.
  DictionaryDatabaseField(uint32_t id, std::unique_ptr<PhysDbField> physical_field);
  ~DictionaryDatabaseField() override;

  bool IsDatabaseField() const override { return true; }
  // That of the physical field while its own is empty.
  TextView GetHelpText() const override;

  DbValueType GetValueType() const override { return Description().value_type; }
  uint32_t GetValueSize() const override { return Description().byte_size; }
  uint16_t GetFileType() const override { return Description().file_type; }
  uint16_t GetNativeType() const override { return Description().native.type; }
  uint16_t GetNativeSize() const override { return Description().native.byte_size; }
  std::optional<FieldDescriptionRecord> DescribeValue() const override;

  PhysDbField* GetPhysicalField() const override { return physical_field_; }
  bool MatchesPhysicalField(const PhysDbField& other) const;
  PhysDbTable* GetSourceTable() const override;
  CString DupSourceName() const override;
  CString DupSourceFieldName() const override { return Description().name; }
  CString DupNameInSourceTable(TextView name) const override;

  // These select or deselect the physical field, and add its table to `tables` unless it is there. They fail
  // when there is no such table.
  bool RegisterWithSourceTable(std::vector<PhysDbTable*>& tables);
  bool UnregisterFromSourceTable(std::vector<PhysDbTable*>& tables);

  FLHostObject& GetHostObject() override { return host_; }
  // A new mark goes on to the physical field.
  void SetKind(uint16_t kind) override;
  std::unique_ptr<DictionaryField> CopyFor(DictionaryTable& table) const override;

  bool LoadFromFieldRecord(const FieldRecord& record) override;
  bool LoadFromComponent(MetadataField& source) override;
  // For an item of a physical table's own fields, which has no user type.
  bool LoadPropertiesFromComponent(MetadataField& source);
  bool ReadFromStream(CSRecordStream& stream) override;
  bool WriteToStream(CSRecordStream& stream) const override;

 private:
  // Answers whether there is a physical field now.
  bool Bind(PhysDbField* physical_field);
  const PhysDbFieldDescription& Description() const;

  std::unique_ptr<PhysDbField> own_physical_field_;
  PhysDbField* physical_field_ = nullptr;
  DictionaryFieldHost host_{*this};
};

}  // namespace dictdriver
