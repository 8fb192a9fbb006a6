#pragma once

#include <cstdint>
#include <optional>

#include "dictdriver/value_types.h"
#include "platform/text.h"

namespace dictdriver {

class DictionaryField;

// What is needed to find a field again, and to tell whether it is still the same.
struct QualifiedNameEntry {
  CString field_part;
  CString table_part;
  DbValueType value_type = DB_TYPE_STRING;
  uint32_t value_size = 0;

  friend bool operator==(const QualifiedNameEntry&, const QualifiedNameEntry&) = default;
};

// Splits the qualified name at its first dot, unless it begins with one. None for a field that cannot
// describe its values.
std::optional<QualifiedNameEntry> MakeQualifiedNameEntry(const DictionaryField& field);

}  // namespace dictdriver
