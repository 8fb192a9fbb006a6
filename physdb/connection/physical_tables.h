// A database's physical tables by position, whether they come from its view or from its definitions.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/text.h"
#include "tolib/error_code.h"

namespace dictdriver {

class PhysDbDatabase;

struct PhysicalTableSummary {
  CString name;
  CString driver_module;
  bool is_server_table = false;
  CString path;
  CString relative_path;  // from the report's directory
};

// Of a view: the tables behind the fields that are loaded.
std::vector<PhysicalTableSummary> DescribePhysicalTables(const PhysDbDatabase& database);
bool IsPhysicalTableDefined(const PhysDbDatabase& database, TextView name);

// A path that is not absolute starts at the report's directory; that of a server table is its name.
// kGeneralFailure when there is no table at that position.
CSErrorCode SetPhysicalTablePath(PhysDbDatabase& database, size_t position, TextView path);

}  // namespace dictdriver
