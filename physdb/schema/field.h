#pragma once

#include <cstdint>

#include "dictionary/storage/physical_records.h"
#include "physdb/schema/field_description.h"
#include "platform/text.h"
#include "tolib/object.h"

namespace dictdriver {

class CSRecordStream;
class PhysDbTable;

// One field of a physical table, as the data source knows it.
class PhysDbField : public CSObjectWithID {
 public:
  // An id of 0 takes the next one of the table's dictionary; with any other, `table` may be null.
  PhysDbField(PhysDbTable* table, uint32_t id, PhysDbFieldDescription description = {});

  PhysDbTable* GetTable() const { return table_; }
  // The table's name becomes the field's prefix.
  void SetTable(PhysDbTable& table);

  const PhysDbFieldDescription& GetDescription() const { return description_; }
  PhysDbFieldDescription& GetDescription() { return description_; }
  FieldDescriptionRecord FillDescriptionRecord() const;

  const CString& GetName() const { return description_.name; }
  // "Table.Field"; empty for a field without a table.
  CString GetQualifiedName() const;
  // The same with the table's name as the query engine knows it.
  CString GetEngineQualifiedName() const;
  void StripNameBrackets();

  const CString& GetHelpText() const { return help_text_; }
  void SetHelpText(TextView text) { help_text_ = text; }

  void AddUse() { ++use_count_; }
  // Stops at 0. Answers the uses that remain.
  uint32_t ReleaseUse();

  // Mirrors the mark of the dictionary field. A save may be restricted to tables with a marked field.
  uint16_t GetMark() const { return mark_; }
  void SetMark(uint16_t mark) { mark_ = mark; }

  // Whether a reader of the table wants this field.
  bool IsSelected() const { return selected_; }
  void Select() { selected_ = true; }
  void Deselect() { selected_ = false; }

  void LoadFromPfdRecord(const PhysicalFieldRecord& record);
  bool ReadFromStream(CSRecordStream& stream);
  bool WriteToStream(CSRecordStream& stream) const;

 private:
  PhysDbTable* table_;
  PhysDbFieldDescription description_;
  CString help_text_;
  uint32_t use_count_ = 0;
  uint16_t mark_ = 0;
  bool selected_ = false;
};

}  // namespace dictdriver
