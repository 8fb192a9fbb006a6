// A table as plain values, the form in which a physical-database driver module describes it or is told of it.
// Fields are referred to by their position, the field number.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "physdb/schema/field_description.h"
#include "physdb/schema/index.h"
#include "platform/text.h"
#include "tolib/error_code.h"

namespace dictdriver {

class PhysDbTable;

struct DriverTableRecord {
  uint16_t file_type = kDefaultFileType;
  CString text;  // the name of a server table; the location text of one at a dictionary location
  uint16_t record_length = 0;
  std::vector<PhysDbFieldDescription> fields;
};

struct DriverIndexRecord {
  PhysDbIndexDescription description;  // without key fields
  std::vector<uint16_t> field_numbers;

  friend bool operator==(const DriverIndexRecord&, const DriverIndexRecord&) = default;
};

// Both describe what is loaded.
DriverTableRecord MakeDriverTableRecord(const PhysDbTable& table);
std::vector<DriverIndexRecord> MakeDriverIndexRecords(const PhysDbTable& table);

// The record's text, or else the name of the table's file.
void SetNameFromDriverRecord(PhysDbTable& table, const DriverTableRecord& record);
// The new objects take their ids from the dictionary. A field number that the table lacks is dropped.
void AddFieldsFromDriverRecords(PhysDbTable& table, std::span<const PhysDbFieldDescription> fields);
void AddIndexesFromDriverRecords(PhysDbTable& table, std::span<const DriverIndexRecord> indexes);

// kGeneralFailure, with nothing changed, when a number has no new value.
CSErrorCode ReplaceFieldNumbers(std::span<DriverIndexRecord> indexes,
                                const std::map<uint16_t, uint16_t>& new_numbers);

}  // namespace dictdriver
