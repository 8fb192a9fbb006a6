#include "examples/dictread/rowset.h"

#include <stdexcept>
#include <vector>

#include "examples/dictread/utf8.h"
#include "examples/dictread/value_text.h"

namespace dictread {
namespace {

// The driver's records give the cause, where it left any.
[[noreturn]] void FailToRead(const std::string& what, size_t row_number, DbStatus status,
                             const DbErrorInfo* errors = nullptr) {
  const std::string failure = "cannot read " + what + "row " + std::to_string(row_number);
  std::vector<std::string> messages{failure};
  for (; errors; errors = errors->next) {
    if (errors->message && *errors->message) messages.push_back(ToUtf8(errors->message));
  }
  if (messages.size() == 1)
    throw std::runtime_error(failure + ": the driver answered status " + std::to_string(status));
  throw DriverError(std::move(messages));
}

}  // namespace

Rowset::Rowset(const Driver& driver, LogonHandle* handle, std::vector<DbFieldInfo*> fields,
               std::vector<DbConditionNode*> conditions)
    : driver_(driver), fields_(std::move(fields)) {
  DbConditionNode all{sizeof all, DB_NODE_AND, static_cast<uint32_t>(conditions.size()), conditions.data()};
  const DbQueryDefinition query{.size = sizeof query,
                                .fieldCount = static_cast<uint32_t>(fields_.size()),
                                .fields = fields_.data(),
                                .firstCondition = conditions.empty() ? nullptr : &all};
  driver.Call(driver.DbBuildCommand, handle, &query, 0, 0, 0);

  DbRowset* rowset = nullptr;
  driver.Call(driver.DbExecuteQuery, handle, 0, &query, 0, 0, 0, &rowset, 0);
  rowset_ = {rowset, [&driver](DbRowset* open) { driver.DbCloseRowset(open, 0); }};

  for (uint32_t position = 1; position <= query.fieldCount; ++position) {
    const DbColumnRef column{sizeof column, DB_COLUMN_BY_POSITION, position};
    DbFieldBinding* binding = nullptr;
    driver.Call(driver.DbBindToField, rowset, &column, &binding);
    bindings_.emplace_back(binding, driver.DbFreeFieldBinding);
  }
}

bool Rowset::Next() {
  const DbRecordMove move = ++row_number_ == 1 ? DB_MOVE_FIRST : DB_MOVE_NEXT;
  const DbStatus status = driver_.DbReadRecord(rowset_.get(), move, 0, this, 0);
  if (status != DB_OK && status != DB_NO_MORE_RECORDS) FailToRead("", row_number_, status);
  return status == DB_OK;
}

bool Rowset::Read(size_t column, std::string& text) const {
  const DbFieldInfo& field = *fields_[column];
  VARIANT value{};
  DbErrorInfo* errors = nullptr;
  const DbStatus status = driver_.DbReadVariantColumnValue(rowset_.get(), bindings_[column].get(),
                                                           field.valueType, 0, &value, &errors);
  if (status != DB_OK) {
    const Owned<DbErrorInfo> owned(errors, driver_.DbFreeErrorInfo);
    FailToRead(ToUtf8(field.table->name) + "." + ToUtf8(field.name) + " in ", row_number_, status, errors);
  }
  const std::unique_ptr<VARIANT, decltype(driver_.VariantClear)> clear(&value, driver_.VariantClear);
  text.clear();
  AppendValue(text, value, field.valueType, driver_);
  return value.vt != VT_EMPTY && value.vt != VT_NULL;
}

}  // namespace dictread
