#pragma once

#include <cstddef>
#include <cstdint>

#include "dictionary/storage/physical_records.h"
#include "physdb/schema/parameters/param_description.h"
#include "platform/bytes.h"
#include "platform/text.h"
#include "tolib/object.h"

namespace dictdriver {

class CSRecordStream;
class MetadataParameter;
class PhysDbTable;

// A named, typed input of a server table, with its default value. Loading a dictionary makes none.
class PhysDbParameter : public CSObjectWithID {
 public:
  static constexpr size_t kMaxNameLength = 63;

  // An id of 0 takes the next one of the table's dictionary.
  PhysDbParameter(PhysDbTable& table, uint32_t id);
  PhysDbParameter(PhysDbTable& table, const PhysDbParamDescription& description);

  PhysDbTable& GetTable() const { return table_; }
  const CString& GetName() const { return name_; }
  // A longer name is cut.
  void SetName(TextView name) { name_ = name.substr(0, kMaxNameLength); }
  PhysDbSqlType GetType() const { return type_; }
  void SetType(PhysDbSqlType type) { type_ = type; }
  uint32_t GetPrecision() const { return precision_; }
  void SetPrecision(uint32_t precision) { precision_ = precision; }
  uint16_t GetScale() const { return scale_; }
  void SetScale(uint16_t scale) { scale_ = scale; }

  // The bytes of a text in little-endian UTF-16. Its length is counted in bytes, too.
  ByteView GetValue() const { return value_; }
  void SetValue(ByteView value) { value_ = Bytes(value.begin(), value.end()); }
  // Cuts the value, or pads it with zeros.
  void SetValueLength(uint16_t length) { value_.resize(length); }

  PhysDbParamDescription MakeDescription() const;

  void LoadFromPpmRecord(const ParameterRecord& record);
  bool LoadFromComponent(MetadataParameter& parameter);
  bool ReadFromStream(CSRecordStream& stream);
  // Fails for a value of more than 512 bytes.
  bool WriteToStream(CSRecordStream& stream) const;

 private:
  PhysDbTable& table_;
  CString name_;
  PhysDbSqlType type_ = PhysDbSqlType::kUnknown;
  uint32_t precision_ = 0;
  uint16_t scale_ = 0;
  Bytes value_;
};

}  // namespace dictdriver
