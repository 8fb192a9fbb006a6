#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "physdb/connection/reading/field_record.h"
#include "physdb/connection/reading/field_set.h"
#include "physdb/connection/reading/read_plan.h"
#include "physdb/connection/reading/record_source.h"

namespace dictdriver {

// Reads the records of a view's physical tables, joined by its links: the first table record by record, each
// further one by the key that its link makes. A lookup that finds nothing leaves its table's fields without
// values.
//
// The database's options are in force for as long as the reader lives. It borrows the database and the
// source.
class PhysDbReader {
 public:
  struct Wishes {
    std::span<const RangeItem> ranges;
    std::span<DictionaryField* const> sort_fields;  // heeded when the first table has such an index
  };

  // A table that no link reaches gives its first record to every row. Unless that is its only one, the user
  // is warned. kDictionaryNotLoaded without a view.
  static CSResult<std::unique_ptr<PhysDbReader>> OpenForRead(PhysDbDatabase& database,
                                                             const PhysDbFieldSet& fields,
                                                             PhysDbRecordSource& source,
                                                             const Wishes& wishes = {});
  PhysDbReader(const PhysDbReader&) = delete;
  PhysDbReader& operator=(const PhysDbReader&) = delete;
  ~PhysDbReader();

  const PhysDbReadPlan& GetPlan() const { return plan_; }
  CSResult<uint64_t> GetFirstLevelRecordCount();

  // False at the end. After a failure the reader is fit only to be destroyed.
  CSResult<bool> ReadNextRecord();
  // The fields of FieldKind::kConstant, and those of the last record that was read.
  const PhysDbFieldRecord& GetFirstRecord() const { return first_record_; }
  const PhysDbFieldRecord& GetSecondRecord() const { return second_record_; }

 private:
  struct OpenTable {
    std::unique_ptr<PhysDbCursor> cursor;
    bool found = false;
  };

  PhysDbReader(PhysDbDatabase& database, PhysDbRecordSource& source);

  CSErrorCode Open(const PhysDbFieldSet& fields, const Wishes& wishes);
  CSErrorCode OpenLinkedTables();
  void CheckUnlinkedTables();
  // Whether that record is all there is to the table.
  bool TakeFirstRecord(const PhysDbRangeRequest& entry);
  OpenTable& TableAt(size_t position) { return tables_[&plan_.GetOrderedEntries()[position]->GetTable()]; }
  static CSErrorCode ReadEntry(OpenTable& table);
  // Looks up the ordered entries from `position` on, each by the key of its link.
  CSErrorCode ReadLevel(size_t position);
  std::optional<Bytes> ReadValue(DictionaryField& field);

  PhysDbDatabase& database_;
  PhysDbRecordSource& source_;
  FieldValueReader read_value_;
  PhysDbReadPlan plan_;
  std::unordered_map<const PhysDbTable*, OpenTable> tables_;
  PhysDbFieldRecord first_record_;
  PhysDbFieldRecord second_record_;
  bool started_ = false;
};

}  // namespace dictdriver
