#pragma once

#include <cstdint>

#include "dictdriver/value_types.h"
#include "physdb/schema/field_description.h"
#include "platform/text.h"
#include "tolib/record_stream.h"
#include "tolib/result.h"

namespace dictdriver {

class DictionaryField;

// What logon data says about one field of the view. It stays meaningful without the dictionary.
struct PhysDbFieldMapping {
  // The field has a table. A value size beyond 16 bits becomes the largest that they hold.
  static PhysDbFieldMapping Of(const DictionaryField& field);

  // The qualified name, split at its first dot, with the type. Without a dot both names are empty.
  PhysDbFieldDescription GetFieldRecord() const;

  bool operator==(const PhysDbFieldMapping&) const = default;

  uint32_t table_id = 0;
  uint32_t field_id = 0;
  CString qualified_name;
  CString source_name;
  DbValueType value_type = DB_TYPE_STRING;
  uint16_t value_size = 0;
  uint16_t file_type = kDefaultFileType;
  bool is_formula = false;
};

// The three records of a field group: all of them, or none.
CSErrorCode WriteFieldMappingRecords(CSRecordStream& stream, const PhysDbFieldMapping& mapping);

// Drops whatever else lies before and between them. Fails with kOutOfMemory or kGeneralFailure.
CSResult<PhysDbFieldMapping> ReadFieldMappingGroup(CSRecordStream& stream);

}  // namespace dictdriver
