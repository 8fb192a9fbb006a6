#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "physdb/schema/parameters/sql_type.h"
#include "platform/text.h"

namespace dictdriver {

// A single value, or a range when it has a second one.
struct PhysDbParamValue {
  CString first;
  std::optional<CString> second;
  uint8_t bound_flags = 0;

  friend bool operator==(const PhysDbParamValue&, const PhysDbParamValue&) = default;
};

// A parameter in the terms in which a driver module hands it over. Values are texts, whatever the type.
struct PhysDbParamDescription {
  PhysDbSqlType sql_type = PhysDbSqlType::kUnknown;
  CString name;
  uint32_t column_size = 0;
  uint16_t decimal_digits = 0;
  DbValueType value_type = DB_TYPE_NONE;
  bool nullable = false;
  bool is_null = false;
  std::vector<PhysDbParamValue> values;

  TextView GetSqlTypeName() const { return TraitsOf(sql_type).name; }
  DbValueType GetEngineValueType() const { return TraitsOf(sql_type).value_type; }

  // The first value: "QVXNull" for null, and a number with the decimals of its type.
  CString GetValueText() const;
  // None when the type is numeric and `text` is no such number.
  std::optional<PhysDbParamValue> ParseValue(TextView text) const;
  // Makes `value` the only one. "QVXNull" makes a nullable parameter null.
  void SetValue(PhysDbParamValue value);

  friend bool operator==(const PhysDbParamDescription&, const PhysDbParamDescription&) = default;
};

}  // namespace dictdriver
