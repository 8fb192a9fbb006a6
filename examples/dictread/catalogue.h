#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "examples/dictread/csv_writer.h"
#include "examples/dictread/driver.h"

namespace dictread {

// The tables of a dictionary and, as they are asked for, their fields. Throws std::runtime_error.
class Catalogue {
 public:
  // `listing_command` is what a person types to see this catalogue, for the hint after an unknown name.
  Catalogue(const Driver& driver, LogonHandle* handle, std::string listing_command);

  // `name` is Table.Field; either part may have dots of its own. The record lives as long as the catalogue.
  // An unknown name fails with the name that was probably meant, or with how to list the names.
  DbFieldInfo* Find(const std::string& name);

  // The field whose name is nearest to `typed`, as a person may have mistyped it; `typed` itself when it is
  // one. Throws DriverError when the fields of a table of that name cannot be had.
  std::optional<std::string> NearestName(std::string_view typed);

  // Every table that can be listed. Each of the others is left out, and `on_failure` gets the driver's error;
  // false when there were such tables.
  template <typename OnFailure>
  bool Print(CsvWriter& csv, OnFailure on_failure) const;

 private:
  template <typename Record>
  struct List {
    Owned<Record*> items;
    uint32_t count = 0;

    std::span<Record* const> view() const { return {items.get(), count}; }
  };
  using FieldList = List<DbFieldInfo>;

  FieldList FetchFields(const DbTableInfo* table) const;
  void PrintTable(CsvWriter& csv, const DbTableInfo* table) const;
  std::span<DbFieldInfo* const> FieldsOf(const DbTableInfo* table);

  const Driver& driver_;
  LogonHandle* handle_;
  std::string listing_command_;
  List<DbTableInfo> tables_;
  // Only those that a query names: a catalogue lists one table at a time, however wide the tables are.
  std::map<const DbTableInfo*, FieldList> fields_;
};

template <typename OnFailure>
bool Catalogue::Print(CsvWriter& csv, OnFailure on_failure) const {
  bool all_listed = true;
  csv.WriteRow(std::array<std::string, 4>{"table", "field", "type", "size"});
  for (const DbTableInfo* table : tables_.view()) {
    try {
      PrintTable(csv, table);
    } catch (const DriverError& error) {
      all_listed = false;
      on_failure(error);
    }
  }
  return all_listed;
}

}  // namespace dictread
