#pragma once

#include <string>
#include <vector>

#include "platform/variant.h"
#include "tests/kit/host_driver.h"

namespace dictdriver::kit {

// A value as tests write it: null, 12, 2.5, true, a text as it is, 2024-02-28, 13:05:00, 2024-02-28T13:05:00.
// A date shows its time unless that is midnight; a blob shows its bytes.
std::string Show(const VARIANT& value);

// A query's rows, with every column bound. Its handle must outlive it. The functions that answer no status
// throw std::runtime_error for a failure, that of the query included.
class HostRowset {
 public:
  HostRowset(LogonHandle* handle, const DbQueryDefinition* query);
  ~HostRowset();
  HostRowset(const HostRowset&) = delete;
  HostRowset& operator=(const HostRowset&) = delete;

  // Of the first step that failed, if any.
  const Outcome& outcome() const { return outcome_; }
  DbRowset* get() const { return rowset_; }
  const std::vector<DbFieldBinding*>& bindings() const { return bindings_; }

  DbStatus Move(DbRecordMove move) { return Driver().DbReadRecord(rowset_, move, 0, this, 0); }
  uint32_t Count();

  // Columns count from 0.
  DbStatus Read(size_t column, Variant& value, DbValueType wanted = DB_TYPE_NONE);
  Variant Value(size_t column, DbValueType wanted = DB_TYPE_NONE);

  // The current row's values, shown, with "|" between them.
  std::string Row();
  // Every row, in the order of the rowset.
  std::vector<std::string> Rows();

 private:
  Outcome outcome_;
  DbRowset* rowset_ = nullptr;
  std::vector<DbFieldBinding*> bindings_;
};

}  // namespace dictdriver::kit
