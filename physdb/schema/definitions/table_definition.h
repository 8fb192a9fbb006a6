// A physical table as a connection keeps it when there is no dictionary behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "physdb/schema/definitions/driver_records.h"
#include "physdb/schema/definitions/text_handle.h"
#include "physdb/schema/server_logon_info.h"
#include "platform/text.h"
#include "tolib/result.h"

namespace dictdriver {

class PhysDbTable;

using PhysDbFieldDef = PhysDbFieldDescription;
using PhysDbIndexDef = DriverIndexRecord;

struct PhysDbTableDef {
  uint32_t id = 0;
  CString alias;        // what the user calls it
  TextHandle name;      // a file name, or the complete name of a server table
  TextHandle location;  // a directory
  CString driver_module;
  std::optional<CString> own_location;    // the file through which it is found
  std::optional<ServerLogonInfo> server;  // for a table that lives on one
  std::vector<PhysDbFieldDef> fields;
  std::vector<PhysDbIndexDef> indexes;
};

// Loads `table`. None when that fails.
std::optional<PhysDbTableDef> MakeTableDefinition(PhysDbTable& table);

// Sets one value of a definition, and answers whether that has changed it.
template <typename Member, typename Value>
bool SetDefinitionValue(Member& member, const Value& value) {
  if (member == value) return false;
  member = value;
  return true;
}

enum class DefinitionPart : bool { kConnection, kEverything };
// With kConnection the table keeps its id, names, location, fields and indexes.
void ClearTableDefinition(PhysDbTableDef& table, DefinitionPart part);

// `default_directory` serves a file table that has no location of any kind. kGeneralFailure when the name or
// the location is an empty handle.
CSResult<CString> GetTableFullPath(const PhysDbTableDef& table, TextView default_directory = {});

// The index's expression, or else the names of its key fields joined by ", ".
CString GetKeyText(const PhysDbTableDef& table, const PhysDbIndexDef& index);
// The position of the first index with that key text, regardless of case and outer spaces.
std::optional<size_t> FindIndexByExpression(const PhysDbTableDef& table, TextView expression);

// Whether the two have the same fields and indexes, wherever they lie and whatever they are called.
bool CompareTableDefinitions(const PhysDbTableDef& a, const PhysDbTableDef& b);
bool AreOnSameServer(const PhysDbTableDef& a, const PhysDbTableDef& b);

}  // namespace dictdriver
