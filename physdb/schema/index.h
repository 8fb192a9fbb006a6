#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dictionary/storage/physical_records.h"
#include "dictionary/storage/record_table.h"
#include "dictionary/storage/view_records.h"
#include "platform/text.h"
#include "tolib/object.h"

namespace dictdriver {

class CSRecordStream;
class PhysDbField;
class PhysDbTable;

// The flags are set when they are not 0. They keep their stored values, which a saved model repeats.
struct PhysDbIndexDescription {
  uint16_t unique = 0;
  std::vector<PhysDbField*> key_fields;  // in key order; the table owns them
  CString expression;                    // when not empty, this is the key rather than the key fields
  uint16_t expression_key_length = 0;
  uint16_t index_type = 0;
  uint16_t has_index_file = 0;
  uint16_t has_tag = 0;
  CString index_file_name;
  CString tag_name;
  uint16_t ascending = 0;
  uint16_t case_sensitive = 0;

  friend bool operator==(const PhysDbIndexDescription&, const PhysDbIndexDescription&) = default;
};

// One index of a physical table. The driver never searches it; links name their target fields through it.
class PhysDbIndex : public CSObjectWithID {
 public:
  // An id of 0 takes the next one of the table's dictionary.
  PhysDbIndex(PhysDbTable& table, uint32_t id, PhysDbIndexDescription description = {});

  PhysDbTable* GetTable() const { return table_; }
  void SetTable(PhysDbTable& table) { table_ = &table; }

  const PhysDbIndexDescription& GetDescription() const { return description_; }
  PhysDbIndexDescription& GetDescription() { return description_; }

  size_t GetKeyFieldCount() const { return description_.key_fields.size(); }
  // Null at or beyond the count.
  PhysDbField* GetKeyField(size_t position) const;
  // The expression, or else the names of the key fields joined by ", ".
  CString GetKeyExpression() const;
  // That of the expression, or else the sum of the key fields' native sizes.
  uint16_t GetKeyLength() const;

  // Both need the table's fields, and drop a key field that it lacks.
  bool LoadFromPdxRecord(const IndexRecord& record, RecordTable<MemberRecord> index_fields);
  bool ReadFromStream(CSRecordStream& stream);
  // A saved index holds its first 16 key fields.
  bool WriteToStream(CSRecordStream& stream) const;

 private:
  void AddKeyField(uint32_t field_id);

  PhysDbTable* table_;
  PhysDbIndexDescription description_;
};

}  // namespace dictdriver
