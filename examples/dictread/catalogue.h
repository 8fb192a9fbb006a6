#pragma once

#include <map>
#include <span>
#include <string>

#include "examples/dictread/csv_writer.h"
#include "examples/dictread/driver.h"

namespace dictread {

// The tables of a dictionary and, as they are asked for, their fields. Throws std::runtime_error.
class Catalogue {
 public:
  Catalogue(const Driver& driver, LogonHandle* handle);

  // `name` is Table.Field; either part may have dots of its own. The record lives as long as the catalogue.
  DbFieldInfo* Find(const std::string& name);

  void Print(CsvWriter& csv);

 private:
  template <typename Record>
  struct List {
    Owned<Record*> items;
    uint32_t count = 0;

    std::span<Record* const> view() const { return {items.get(), count}; }
  };

  std::span<DbFieldInfo* const> FieldsOf(const DbTableInfo* table);

  const Driver& driver_;
  LogonHandle* handle_;
  List<DbTableInfo> tables_;
  std::map<const DbTableInfo*, List<DbFieldInfo>> fields_;
};

}  // namespace dictread
