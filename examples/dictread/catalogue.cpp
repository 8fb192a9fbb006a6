#include "examples/dictread/catalogue.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "examples/dictread/nearest_name.h"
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

// Where a table's name may end in a name typed as Table.Field: at each of its dots.
std::vector<size_t> DotsOf(std::string_view name) {
  std::vector<size_t> dots;
  for (size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1))
    dots.push_back(dot);
  return dots;
}

}  // namespace

Catalogue::Catalogue(const Driver& driver, LogonHandle* handle, std::string listing_command)
    : driver_(driver), handle_(handle), listing_command_(std::move(listing_command)) {
  DbTableInfo** tables = nullptr;
  uint32_t count = 0;
  driver.Call(driver.DbFetchTableList, handle, 0, 0, 0, &tables, &count);
  tables_ = {{tables, [&driver, count](DbTableInfo** list) { driver.DbFreeTableList(&count, list); }}, count};
}

DbFieldInfo* Catalogue::Find(const std::string& name) {
  for (const DbTableInfo* table : tables_.view()) {
    const std::string prefix = ToUtf8(table->name) + ".";
    if (!name.starts_with(prefix)) continue;
    const std::string_view field_name = std::string_view(name).substr(prefix.size());
    for (DbFieldInfo* field : FieldsOf(table)) {
      if (ToUtf8(field->name) == field_name) return field;
    }
  }
  if (const std::optional<std::string> meant = NearestName(name))
    throw std::runtime_error("the dictionary has no field " + name + "; did you mean " + *meant + "?");
  throw std::runtime_error("the dictionary has no field " + name + "; " + listing_command_ +
                           " lists its tables and fields");
}

// Names are matched exactly; this only finds the one that a person probably meant. The fields of a table
// whose name is only near are fetched for the comparison alone, and a table that cannot be listed offers
// none.
std::optional<std::string> Catalogue::NearestName(std::string_view typed) {
  std::optional<std::string> nearest;
  size_t nearest_distance = SIZE_MAX;
  for (const DbTableInfo* table : tables_.view()) {
    const std::string table_name = ToUtf8(table->name);
    for (const size_t dot : DotsOf(typed)) {
      const std::string_view typed_table = typed.substr(0, dot);
      const std::string_view typed_field = typed.substr(dot + 1);
      if (typed_table != table_name && !IsNear(typed_table, table_name)) continue;
      FieldList fetched;
      try {
        if (typed_table != table_name) fetched = FetchFields(table);
      } catch (const DriverError&) {
        continue;
      }
      for (const DbFieldInfo* field : fetched.items ? fetched.view() : FieldsOf(table)) {
        const std::string field_name = ToUtf8(field->name);
        if (!IsNear(typed_field, field_name)) continue;
        const size_t distance =
            TypingDistance(typed_table, table_name) + TypingDistance(typed_field, field_name);
        if (distance >= nearest_distance) continue;
        nearest_distance = distance;
        nearest = table_name + "." + field_name;
      }
    }
  }
  return nearest;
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
