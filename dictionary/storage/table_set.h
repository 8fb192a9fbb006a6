#pragma once

#include <deque>
#include <span>
#include <vector>

#include "dictionary/storage/model_allowance.h"
#include "dictionary/storage/physical_records.h"
#include "dictionary/storage/record_table.h"
#include "dictionary/storage/table_schemas.h"
#include "dictionary/storage/view_records.h"
#include "dictionary/storage/xbase_table.h"
#include "platform/text.h"

namespace dictdriver {

// The table objects of one dictionary. A `base_name` says where their files are; see MakeTableFileName.
class DictionaryTableSet {
 public:
  DictionaryTableSet();
  DictionaryTableSet(const DictionaryTableSet&) = delete;
  DictionaryTableSet& operator=(const DictionaryTableSet&) = delete;
  ~DictionaryTableSet() { DeleteWorkingFiles(); }

  // Tables start without files. The two parameter tables stay so, and are never read.
  bool TablesWithoutFiles() const { return without_files_; }
  void SetTablesWithoutFiles(bool without_files);

  // Gives one table its path and opens it. With kWorking it is first made anew, under a working name.
  // An optional table whose data file is missing stays closed, which is no failure.
  bool SetUpDictionaryTable(TableId id, TextView base_name, TableFile file = TableFile::kData);

  // These stop at the first table that fails; CloseTables is due either way.
  bool OpenHeaderTable(TextView base_name);  // fails when the tables have no files
  bool OpenViewPartTables(TextView base_name, TableFile file = TableFile::kData);
  bool OpenPhysicalPartTables(TextView base_name, TableFile file = TableFile::kData);

  // Opens again, all or none, the tables that fields, links and indexes are loaded from. See
  // FieldTablesScope.
  bool OpenFieldTables(TableFile file = TableFile::kData);
  // Undoes one successful OpenFieldTables, and leaves the other tables alone.
  void CloseFieldTables(TableFile file = TableFile::kData) noexcept;
  // Ends one open of every table that is open.
  void CloseTables(TableFile file = TableFile::kData) noexcept;

  // Deletes whatever was made under working names.
  void DeleteWorkingFiles() noexcept;

  XBaseTable& GetTable(TableId table) { return tables_[static_cast<size_t>(table)]; }
  // Pays for every row that is read through the tables below.
  ModelAllowance& GetAllowance() { return allowance_; }

  auto GetHeaderTable() { return Rows<HeaderRecord>(TableId::kHeader); }
  auto GetViewTable() { return Rows<ViewRecord>(TableId::kViews); }
  auto GetViewTablesTable() { return Rows<MemberRecord>(TableId::kViewTables); }
  auto GetViewQueriesTable() { return Rows<MemberRecord>(TableId::kViewQueries); }
  auto GetViewGraphicsTable() { return Rows<MemberRecord>(TableId::kViewGraphics); }
  auto GetViewLinksTable() { return Rows<MemberRecord>(TableId::kViewLinks); }
  auto GetTablesTable() { return Rows<TableRecord>(TableId::kTables); }
  auto GetQueriesTable() { return Rows<DocumentRecord>(TableId::kQueries); }
  auto GetGraphicsTable() { return Rows<DocumentRecord>(TableId::kGraphics); }
  auto GetLinksTable() { return Rows<LinkRecord>(TableId::kLinks); }
  auto GetTableFieldsTable() { return Rows<MemberRecord>(TableId::kTableFields); }
  auto GetLinkFieldsTable() { return Rows<LinkFieldRecord>(TableId::kLinkFields); }
  auto GetLinkIndexesTable() { return Rows<MemberRecord>(TableId::kLinkIndexes); }
  auto GetFieldsTable() { return Rows<FieldRecord>(TableId::kFields); }
  auto GetPhysicalTablesTable() { return Rows<PhysicalTableRecord>(TableId::kPhysicalTables); }
  auto GetServersTable() { return Rows<ServerRecord>(TableId::kServers); }
  auto GetPhysicalTableFieldsTable() { return Rows<MemberRecord>(TableId::kPhysicalTableFields); }
  auto GetPhysicalTableParamsTable() { return Rows<MemberRecord>(TableId::kPhysicalTableParams); }
  auto GetParametersTable() { return Rows<ParameterRecord>(TableId::kParameters); }
  auto GetPhysicalTableIndexesTable() { return Rows<MemberRecord>(TableId::kPhysicalTableIndexes); }
  auto GetIndexesTable() { return Rows<IndexRecord>(TableId::kIndexes); }
  auto GetIndexFieldsTable() { return Rows<MemberRecord>(TableId::kIndexFields); }
  auto GetFieldDescriptionsTable() { return Rows<PhysicalFieldRecord>(TableId::kFieldDescriptions); }
  auto GetFormulasTable() { return Rows<FormulaRecord>(TableId::kFormulas); }
  auto GetSecurityTable() { return Rows<SecurityRecord>(TableId::kSecurity); }
  auto GetBrowseDataTable() { return Rows<BrowseRecord>(TableId::kBrowseData); }

 private:
  // The empty temporary file that reserves the working names of a table.
  struct WorkingName {
    TableId table;
    CString base_name;
  };

  bool MakeWorkingName(TableId table, TextView base_name);
  bool SetUpTables(std::span<const TableId> tables, TextView base_name, TableFile file);

  template <typename Row>
  RecordTable<Row> Rows(TableId table) {
    return RecordTable<Row>(GetTable(table), allowance_);
  }

  std::deque<XBaseTable> tables_;
  ModelAllowance allowance_;
  std::vector<WorkingName> working_names_;
  bool without_files_ = true;
};

// Holds the field tables open for one lazy load. Scopes may nest.
class FieldTablesScope {
 public:
  explicit FieldTablesScope(DictionaryTableSet& tables) : tables_(tables), open_(tables.OpenFieldTables()) {}
  FieldTablesScope(const FieldTablesScope&) = delete;
  FieldTablesScope& operator=(const FieldTablesScope&) = delete;
  ~FieldTablesScope() {
    if (open_) tables_.CloseFieldTables();
  }

  bool IsOpen() const { return open_; }

 private:
  DictionaryTableSet& tables_;
  bool open_;
};

}  // namespace dictdriver
