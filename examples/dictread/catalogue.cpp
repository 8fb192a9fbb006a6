#include "examples/dictread/catalogue.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "examples/dictread/utf8.h"

namespace dictread {
namespace {

const char* TypeName(DbValueType type) {
  switch (type) {
    case DB_TYPE_INT8: return "int8";
    case DB_TYPE_UINT8: return "uint8";
    case DB_TYPE_INT16: return "int16";
    case DB_TYPE_UINT16: return "uint16";
    case DB_TYPE_INT32: return "int32";
    case DB_TYPE_UINT32: return "uint32";
    case DB_TYPE_NUMBER: return "number";
    case DB_TYPE_CURRENCY: return "currency";
    case DB_TYPE_BOOLEAN: return "boolean";
    case DB_TYPE_DATE: return "date";
    case DB_TYPE_TIME: return "time";
    case DB_TYPE_DATE_TIME: return "date-time";
    case DB_TYPE_STRING: return "string";
    case DB_TYPE_LONG_STRING: return "long string";
    case DB_TYPE_BLOB: return "blob";
    default: return "none";
  }
}

// Names are matched exactly; this only finds the one that a person probably meant.
bool SameButForCase(std::string_view left, std::string_view right) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace

Catalogue::Catalogue(const Driver& driver, LogonHandle* handle) : driver_(driver), handle_(handle) {
  DbTableInfo** tables = nullptr;
  uint32_t count = 0;
  driver.Call(driver.DbFetchTableList, handle, 0, 0, 0, &tables, &count);
  tables_ = {{tables, [&driver, count](DbTableInfo** list) { driver.DbFreeTableList(&count, list); }}, count};
}

DbFieldInfo* Catalogue::Find(const std::string& name) {
  std::optional<std::string> near;
  for (const DbTableInfo* table : tables_.view()) {
    const std::string prefix = ToUtf8(table->name) + ".";
    if (!SameButForCase(std::string_view(name).substr(0, prefix.size()), prefix)) continue;
    for (DbFieldInfo* field : FieldsOf(table)) {
      const std::string full_name = prefix + ToUtf8(field->name);
      if (full_name == name) return field;
      if (!near && SameButForCase(full_name, name)) near = full_name;
    }
  }
  if (near) throw std::runtime_error("the dictionary has no field " + name + "; did you mean " + *near + "?");
  throw std::runtime_error("the dictionary has no field " + name);
}

Catalogue::FieldList Catalogue::FetchFields(const DbTableInfo* table) const {
  DbFieldInfo** fields = nullptr;
  uint32_t count = 0;
  driver_.Call(driver_.DbFetchTableFields, handle_, table, 0, 0, 0, &count, &fields);
  return {{fields, [this, count](DbFieldInfo** list) { driver_.DbFreeFieldList(count, list); }}, count};
}

void Catalogue::PrintTable(CsvWriter& csv, const DbTableInfo* table) const {
  const std::string table_name = ToUtf8(table->name);
  const FieldList fields = FetchFields(table);
  for (const DbFieldInfo* field : fields.view()) {
    csv.WriteRow(std::array<std::string, 4>{table_name, ToUtf8(field->name), TypeName(field->valueType),
                                            std::to_string(field->valueSize)});
  }
}

std::span<DbFieldInfo* const> Catalogue::FieldsOf(const DbTableInfo* table) {
  FieldList& known = fields_[table];
  if (!known.items) known = FetchFields(table);
  return known.view();
}

}  // namespace dictread
