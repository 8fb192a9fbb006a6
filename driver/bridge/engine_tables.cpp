/*
 * Creates the engine's tables and columns for the physical tables of a view, and finds the column
 * for a field later. BuildEngineTables needs the sources logged on first, because each table is
 * made by the logon that DataSources recorded for it. Repeated calls add just what is still
 * missing.
 */
#include "driver/bridge/engine_tables.h"

#include <utility>

#include "dictionary/model/view.h"
#include "driver/bridge/data_sources.h"
#include "driver/errors/engine_calls.h"
#include "physdb/schema/names.h"
#include "physdb/schema/table_use.h"

namespace dictdriver::driver {
namespace {

CString FullName(const PhysDbTable& table) {
  const FilePath& path = table.GetFilePath();
  const bool has_directory = !path.GetDirectory().empty() || !path.GetRelativeDirectory().empty();
  // A path with a directory gives its base name, one without gives its file name, and a table with
  // neither goes by its own name.
  const CString name = has_directory ? path.GetBaseName() : path.GetFileName();
  return name.empty() ? table.GetName() : name;
}

}  // namespace

EngineTableTexts::EngineTableTexts(const PhysDbTable& table)
    : full_name(FullName(table)),
      short_name(full_name.substr(full_name.rfind(u'.') + 1)),
      location(table.MakeFullPath()),
      alias(SanitizeName(table.GetName())) {}

void EngineTables::BuildEngineTables(const DataSources& sources, const DictionaryView& default_view) {
  Require(default_view.GetTableCount() > 0);
  for (const auto& view_table : default_view.GetTableList()) {
    PhysDbTable& table = Required(view_table->GetPhysicalTable());
    engine::ILogon* logon = sources.LogonOf(table);
    if (!logon || tables_.contains(&table)) continue;
    // Opening the dictionary's table would also compile its formulas, which are of no concern to the engine.
    if (const PhysicalTableUse loaded(&table); loaded) CreateTable(table, *logon);
  }
}

void EngineTables::CreateTable(const PhysDbTable& table, engine::ILogon& logon) {
  const EngineTableTexts texts(table);
  RefPtr<engine::ITable> created;
  Check(logon.CreateTable({texts.short_name, texts.location, texts.full_name, texts.alias}, created));
  Require(created != nullptr);
  for (const auto& field : table.GetFieldArray()) {
    const FieldDescriptionRecord description = field->FillDescriptionRecord();
    RefPtr<engine::IField> column;
    Check(created->AddColumn(field->GetName(), field->GetQualifiedName(), description.value_type,
                             description.byte_size, column));
    // Assigning replaces a column left over from an earlier attempt that broke off partway through
    // the table.
    fields_.insert_or_assign(field.get(), std::move(column));
  }
  // Entered last, so that a table whose columns failed does not count as made and is created anew
  // by the next call.
  tables_.emplace(&table, std::move(created));
}

RefPtr<engine::IField> EngineTables::FindEngineField(const PhysDbField* field) const {
  const auto found = fields_.find(field);
  // An entry can hold null if the engine accepted a column but returned no object for it; that
  // fails like a missing entry.
  Require(found != fields_.end() && found->second);
  return found->second;
}

}  // namespace dictdriver::driver
