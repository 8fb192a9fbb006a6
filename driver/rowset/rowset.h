// The rows of an executed query. Whatever is found by name is found when a column is bound; moving and
// reading only pass the engine's answers on.
#pragma once

#include <cstdint>
#include <vector>

#include "dictdriver/rowset.h"
#include "driver/bridge/host_fields.h"
#include "driver/errors/error_records.h"
#include "driver/records/layouts.h"
#include "driver/records/record_list.h"
#include "driver/rowset/value_provider.h"

namespace dictdriver {
class Dictionary;
class DictionaryFormulaField;
}  // namespace dictdriver

// A database column has its engine field, and a formula column the formula that computes it.
struct DbFieldBinding {
  dictdriver::RefPtr<dictdriver::engine::IRowField> engine_field;
  dictdriver::DictionaryFormulaField* formula = nullptr;
};

namespace dictdriver::driver {

// Needs nothing of the logon handle or of the host's query once it is made.
class Rowset {
 public:
  // Closes the recordset when it goes, also if it cannot be made. With a null `query` no column can be bound.
  Rowset(RefPtr<engine::IRecordset> recordset, const DictionaryView& view, const DbQueryDefinition* query,
         TextView language);
  ~Rowset();

  const CString& GetLanguage() const { return language_; }

  DbStatus Move(DbRecordMove move);
  // 0 from an engine that does not count.
  uint32_t CountRecords();
  RecordList<DbFieldInfo> FetchFields();

  DbStatus BindField(const DbColumnRef& column, DbFieldBinding& binding, const ErrorReporter& errors);
  // Runs the formula for the current row, and overwrites `value`. A failure is reported with its cause.
  DbStatus ReadColumnValue(DictionaryFormulaField& formula, VARIANT& value, const ErrorReporter& errors);

 private:
  class OpenRecordset {
   public:
    explicit OpenRecordset(RefPtr<engine::IRecordset> recordset) : recordset_(std::move(recordset)) {}
    OpenRecordset(const OpenRecordset&) = delete;
    OpenRecordset& operator=(const OpenRecordset&) = delete;
    ~OpenRecordset();

    engine::IRecordset* operator->() const { return recordset_.get(); }
    engine::IRecordset& operator*() const { return *recordset_; }

   private:
    RefPtr<engine::IRecordset> recordset_;
  };

  OpenRecordset recordset_;
  RefPtr<engine::IRowFields> fields_;
  DSRecordsetValueProvider provider_;
  RefPtr<Dictionary> dictionary_;
  const DictionaryView& view_;
  std::vector<HostFieldName> columns_;
  CString language_;
};

}  // namespace dictdriver::driver

struct DbRowset : dictdriver::driver::Rowset {
  using Rowset::Rowset;
};
