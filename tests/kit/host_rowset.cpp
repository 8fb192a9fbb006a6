#include "tests/kit/host_rowset.h"

#include <cstdio>

#include "platform/civil_time.h"

namespace dictdriver::kit {
namespace {

std::string ShowMoment(DATE date) {
  const platform::CivilTime time = platform::FromOleDate(date).value();
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.date.year, time.date.month,
                time.date.day, time.hour, time.minute, time.second);
  const std::string whole = text;
  if (platform::OleDayFromDate(time.date) == 0) return whole.substr(whole.find('T') + 1);
  return time.SecondsOfDay() == 0 ? whole.substr(0, whole.find('T')) : whole;
}

}  // namespace

std::string Show(const VARIANT& value) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return "null";
  if (value.vt == VT_BOOL) return value.boolVal ? "true" : "false";
  if (value.vt == VT_DATE) return ShowMoment(value.date);
  if (const std::optional<ByteView> bytes = ByteArrayOf(value)) return std::string(AsChars(*bytes));
  Variant text;
  return Succeeded(VariantChangeType(text, value, VT_BSTR)) ? ToUtf8(BstrView(text.bstrVal)) : "?";
}

HostRowset::HostRowset(LogonHandle* handle, const DbQueryDefinition* query)
    : outcome_(Call(Driver().DbBuildCommand, handle, query, 0, 0, 0)) {
  if (outcome_ == DB_OK) outcome_ = Call(Driver().DbExecuteQuery, handle, 0, query, 0, 0, 0, &rowset_, 0);
  for (uint32_t position = 1; outcome_ == DB_OK && position <= query->fieldCount; ++position) {
    const DbColumnRef column{sizeof column, DB_COLUMN_BY_POSITION, position};
    outcome_ = Call(Driver().DbBindToField, rowset_, &column, &bindings_.emplace_back());
  }
}

HostRowset::~HostRowset() {
  for (DbFieldBinding* binding : bindings_) Driver().DbFreeFieldBinding(binding);
  Driver().DbCloseRowset(rowset_, 0);
}

uint32_t HostRowset::Count() {
  Require(outcome_);
  uint32_t count = 0;
  Require(Call(Driver().DbGetNRecords, rowset_, 0, &count));
  return count;
}

DbStatus HostRowset::Read(size_t column, Variant& value, DbValueType wanted) {
  value = Variant();
  return Driver().DbReadVariantColumnValue(rowset_, bindings_.at(column), wanted, 0, &value, 0);
}

Variant HostRowset::Value(size_t column, DbValueType wanted) {
  Require(outcome_);
  Variant value;
  Require({Read(column, value, wanted)});
  return value;
}

std::string HostRowset::Row() {
  std::string row;
  for (size_t column = 0; column < bindings_.size(); ++column)
    row += (column == 0 ? "" : "|") + Show(Value(column));
  return row;
}

std::vector<std::string> HostRowset::Rows() {
  Require(outcome_);
  std::vector<std::string> rows;
  for (DbStatus status = Move(DB_MOVE_FIRST); status != DB_NO_MORE_RECORDS; status = Move(DB_MOVE_NEXT)) {
    Require({status});
    rows.push_back(Row());
  }
  return rows;
}

}  // namespace dictdriver::kit
