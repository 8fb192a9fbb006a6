/*
 * Makes a self-contained definition from a loaded table and answers questions about such
 * definitions: full path, key text, equality and common server. Whether `server` is set decides
 * how a definition is treated, as its name is then already the complete path. Index fields are
 * positions in `fields`, so the order of that vector must not change without the indexes.
 */
#include "physdb/schema/definitions/table_definition.h"

#include <algorithm>

#include "physdb/schema/table_kinds.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

bool IsSameField(PhysDbFieldDef a, const PhysDbFieldDef& b) {
  a.prefix = b.prefix;  // only repeats the name of the table
  return a == b;
}

}  // namespace

std::optional<PhysDbTableDef> MakeTableDefinition(PhysDbTable& table) {
  // The use serves only to get the table loaded, and is ended only when it has begun.
  if (!table.BeginUse()) return std::nullopt;
  table.EndUse();

  PhysDbTableDef definition{.id = table.GetID(),
                            .alias = table.GetName(),
                            .name = table.GetFilePath().GetFileName(),
                            .location = table.GetFilePath().GetDirectory(),
                            .driver_module = table.GetDriverModuleName(),
                            .fields = MakeDriverTableRecord(table).fields,
                            .indexes = MakeDriverIndexRecords(table)};
  if (const PhysDbServerTable* server_table = AsServerTable(&table)) {
    // A server table without a logon still gets an empty one, because a missing `server` would
    // mark it as a file table.
    definition.server = server_table->GetLogon() ? *server_table->GetLogon() : ServerLogonInfo({}, 0);
  } else if (const auto* located = dynamic_cast<const PhysDbLocatedTable*>(&table)) {
    definition.own_location = located->GetLocationPath().GetFullPath();
  }
  return definition;
}

void ClearTableDefinition(PhysDbTableDef& table, DefinitionPart part) {
  if (part == DefinitionPart::kEverything) {
    table = {};
    return;
  }
  table.driver_module.clear();
  table.own_location.reset();
  table.server.reset();
}

CSResult<CString> GetTableFullPath(const PhysDbTableDef& table, TextView default_directory) {
  if (!table.name || !table.location) return CSErrorCode::kGeneralFailure;
  if (table.server) return *table.name;
  // The default directory steps in only when both locations are missing. The parts are joined
  // without a separator, so a directory must end with one: "D:\data\" and "orders.dat" give
  // "D:\data\orders.dat".
  const bool has_location = !table.location->empty() || table.own_location;
  return (has_location ? *table.location : CString(default_directory)) + *table.name;
}

// The separator starts empty and is set after the first name, so skipped numbers leave no stray
// comma: with the fields Id and Date, the numbers 0, 9 and 1 give "Id, Date".
CString GetKeyText(const PhysDbTableDef& table, const PhysDbIndexDef& index) {
  if (!index.description.expression.empty()) return index.description.expression;
  CString names;
  TextView separator;
  for (const uint16_t number : index.field_numbers) {
    if (number >= table.fields.size()) continue;
    names.append(separator).append(table.fields[number].name);
    separator = u", ";
  }
  return names;
}

std::optional<size_t> FindIndexByExpression(const PhysDbTableDef& table, TextView expression) {
  for (size_t i = 0; i < table.indexes.size(); ++i) {
    // Goes through the key text, so an index without an expression is found by its joined field
    // names.
    if (CompareTrimmedNoCase(GetKeyText(table, table.indexes[i]), expression) == 0) return i;
  }
  return std::nullopt;
}

bool CompareTableDefinitions(const PhysDbTableDef& a, const PhysDbTableDef& b) {
  // Order counts for both: the same fields in another sequence make the definitions differ.
  return std::ranges::equal(a.fields, b.fields, IsSameField) && a.indexes == b.indexes;
}

bool AreOnSameServer(const PhysDbTableDef& a, const PhysDbTableDef& b) {
  return a.server && b.server && a.server->Matches(*b.server) &&
         CompareTextNoCase(a.driver_module, b.driver_module) == 0;
}

}  // namespace dictdriver
