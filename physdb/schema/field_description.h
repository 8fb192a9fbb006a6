#pragma once

#include <cstdint>

#include "dictdriver/value_types.h"
#include "platform/text.h"

namespace dictdriver {

// The file type of a table or a field that names none.
inline constexpr uint16_t kDefaultFileType = 1;

// How a field lies in the data source's own record. The driver only carries these values.
struct PhysDbNativeType {
  uint16_t type = 0;
  uint16_t offset = 0;
  uint16_t byte_size = 0;
  uint16_t decimal_places = 0;

  friend bool operator==(const PhysDbNativeType&, const PhysDbNativeType&) = default;
};

struct PhysDbFieldDescription {
  CString name;
  CString prefix;  // the name of the field's table
  DbValueType value_type = DB_TYPE_STRING;
  uint16_t byte_size = 0;
  uint16_t file_type = kDefaultFileType;
  CString picture;  // not kept in a saved model
  uint16_t alignment = 0;
  uint16_t sortable = 0;  // a flag, kept as stored
  PhysDbNativeType native;

  friend bool operator==(const PhysDbFieldDescription&, const PhysDbFieldDescription&) = default;
};

// The part of a description that concerns the field's values.
struct FieldDescriptionRecord {
  DbValueType value_type = DB_TYPE_STRING;
  uint16_t byte_size = 0;
  uint16_t file_type = kDefaultFileType;
  uint16_t alignment = 0;
  uint16_t sortable = 1;
};

}  // namespace dictdriver
