// The rows of the tables that describe the data sources and the formulas. Columns() lists a row's members in
// the order of its table's columns.
#pragma once

#include <cstdint>
#include <tuple>

#include "platform/text.h"

namespace dictdriver {

// ptb
struct PhysicalTableRecord {
  uint32_t id = 0;
  CString name;
  CString help_text;
  CString session_user_id;
  CString file_name;
  CString directory;
  CString relative_directory;
  uint32_t server_id = 0;
  CString dictionary_location;
  CString dictionary_location_relative;
  CString directory_location;
  CString directory_location_relative;
  CString driver_module;
  uint16_t file_type = 0;
  uint16_t record_length = 0;
  uint16_t parameter_count = 0;
  uint16_t field_count = 0;
  uint16_t index_count = 0;

  auto Columns() {
    return std::tie(id, name, help_text, session_user_id, file_name, directory, relative_directory, server_id,
                    dictionary_location, dictionary_location_relative, directory_location,
                    directory_location_relative, driver_module, file_type, record_length, parameter_count,
                    field_count, index_count);
  }
};

// psv
struct ServerRecord {
  uint32_t id = 0;
  CString server_name;
  CString database_name;
  CString user_id;

  auto Columns() { return std::tie(id, server_name, database_name, user_id); }
};

// pdx
struct IndexRecord {
  uint32_t id = 0;
  CString name;
  CString description;
  uint16_t unique = 0;
  CString expression;
  uint16_t expression_key_length = 0;
  uint16_t key_field_count = 0;
  uint16_t index_type = 0;
  uint16_t has_index_file = 0;
  uint16_t has_tag = 0;
  CString index_file_name;
  CString tag_name;
  uint16_t case_sensitive = 0;
  uint16_t ascending = 0;

  auto Columns() {
    return std::tie(id, name, description, unique, expression, expression_key_length, key_field_count,
                    index_type, has_index_file, has_tag, index_file_name, tag_name, case_sensitive,
                    ascending);
  }
};

// ppm
struct ParameterRecord {
  uint32_t id = 0;
  CString name;
  uint16_t type_code = 0;
  uint16_t value_length = 0;
  uint32_t precision = 0;
  uint16_t scale = 0;
  CString value;

  auto Columns() { return std::tie(id, name, type_code, value_length, precision, scale, value); }
};

// pfd
struct PhysicalFieldRecord {
  uint32_t id = 0;
  CString name;
  CString help_text;
  CString prefix;
  uint16_t value_type = 0;
  uint16_t byte_size = 0;
  uint16_t file_type = 0;
  CString picture;
  uint16_t alignment = 0;
  uint16_t sortable = 0;
  uint16_t native_type = 0;
  uint16_t native_offset = 0;
  uint16_t native_byte_size = 0;
  uint16_t decimal_places = 0;

  auto Columns() {
    return std::tie(id, name, help_text, prefix, value_type, byte_size, file_type, picture, alignment,
                    sortable, native_type, native_offset, native_byte_size, decimal_places);
  }
};

// pfm
struct FormulaRecord {
  CString formula_name;
  CString formula_text;
  CString field_name;
  CString help_text;

  auto Columns() { return std::tie(formula_name, formula_text, field_name, help_text); }
};

}  // namespace dictdriver
