/*
 * Presents a DbaseReader to SQLite as a virtual table that can only be read. CreateVirtualTable
 * registers a module whose data is a Source, then runs a CREATE VIRTUAL TABLE statement, which
 * makes SQLite call Connect. A scan is no more than a record number: StartScan and Advance move it
 * to the next record that is not deleted, HasEnded compares it with the record count, and
 * ReadColumn reads a cell at it. The scans of a table share its one reader.
 */
#include "modules/engine/sqlite/dbase_module.h"

#include <algorithm>

#include "modules/engine/engine_error.h"

namespace dictdriver::engine {
namespace {

// Each table has a module of its own, and this is its data.
struct Source {
  std::string declaration;
  DbaseReader reader;
};

struct VirtualTable : sqlite3_vtab {
  // Points into the module's Source and is not owned, so Disconnect leaves the reader alone.
  DbaseReader* reader;
};

struct Scan : sqlite3_vtab_cursor {
  // Counts from 0 and doubles as the row id. It equals the record count once the scan has ended.
  uint32_t record;
};

DbaseReader& ReaderOf(sqlite3_vtab* table) { return *static_cast<VirtualTable*>(table)->reader; }
Scan& ScanOf(sqlite3_vtab_cursor* cursor) { return *static_cast<Scan*>(cursor); }

// No exception may pass through SQLite.
template <typename Action>
int Shielded(sqlite3_vtab* table, const Action& action) noexcept {
  try {
    action(ReaderOf(table));
    return SQLITE_OK;
  } catch (const EngineError& error) {
    // SQLite frees this message itself, so it has to come from sqlite3_mprintf, and an earlier one
    // must be freed before it is replaced.
    sqlite3_free(table->zErrMsg);
    table->zErrMsg = sqlite3_mprintf("%s", error.what());
    return SQLITE_ERROR;
  } catch (const std::exception&) {
    return SQLITE_NOMEM;
  }
}

int Connect(sqlite3* database, void* data, int, const char* const*, sqlite3_vtab** table, char**) {
  Source& source = *static_cast<Source*>(data);
  if (const int code = sqlite3_declare_vtab(database, source.declaration.c_str())) return code;
  // Keeps the table out of reach of views and triggers, which an opened file may bring along.
  sqlite3_vtab_config(database, SQLITE_VTAB_DIRECTONLY);
  *table = new (std::nothrow) VirtualTable{{}, &source.reader};
  return *table ? SQLITE_OK : SQLITE_NOMEM;
}

int Disconnect(sqlite3_vtab* table) {
  delete static_cast<VirtualTable*>(table);
  return SQLITE_OK;
}

int EstimateScan(sqlite3_vtab* table, sqlite3_index_info* plan) {
  // No constraint is taken over here, so SQLite tests the conditions on the rows itself. An empty
  // file still counts as one row.
  plan->estimatedRows = std::max(ReaderOf(table).record_count(), 1u);
  plan->estimatedCost = static_cast<double>(plan->estimatedRows);
  return SQLITE_OK;
}

int OpenScan(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
  *cursor = new (std::nothrow) Scan{};
  return *cursor ? SQLITE_OK : SQLITE_NOMEM;
}

int CloseScan(sqlite3_vtab_cursor* cursor) {
  delete &ScanOf(cursor);
  return SQLITE_OK;
}

int SeekFrom(sqlite3_vtab_cursor* cursor, uint32_t record) {
  // SkipDeleted reads the file and may throw. The scan then stays at its old record.
  return Shielded(cursor->pVtab,
                  [&](DbaseReader& reader) { ScanOf(cursor).record = reader.SkipDeleted(record); });
}

int StartScan(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**) {
  return SeekFrom(cursor, 0);
}

// With record 5 deleted, a step from 4 lands on 6. From the last of 7 records, number 6, it lands
// on 7, where HasEnded answers true.
int Advance(sqlite3_vtab_cursor* cursor) { return SeekFrom(cursor, ScanOf(cursor).record + 1); }

int HasEnded(sqlite3_vtab_cursor* cursor) {
  return ScanOf(cursor).record >= ReaderOf(cursor->pVtab).record_count();
}

void Answer(sqlite3_context* context, const Cell& cell) {
  // SQLite takes a null pointer for a null value.
  const char* bytes = cell.bytes.empty() ? "" : cell.bytes.data();
  switch (cell.kind) {
    case Cell::Kind::kNull: return sqlite3_result_null(context);
    case Cell::Kind::kInteger: return sqlite3_result_int64(context, cell.integer);
    case Cell::Kind::kReal: return sqlite3_result_double(context, cell.real);
    case Cell::Kind::kText:
      // The reader reuses its buffer for the next cell, so SQLite has to make its own copy of the
      // bytes.
      return sqlite3_result_text64(context, bytes, cell.bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    case Cell::Kind::kBlob: return sqlite3_result_blob64(context, bytes, cell.bytes.size(), SQLITE_TRANSIENT);
  }
}

// `column` is a position in the declared column list, which therefore must have the order of the
// reader's columns.
int ReadColumn(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int column) {
  return Shielded(cursor->pVtab,
                  [&](DbaseReader& reader) { Answer(context, reader.Read(ScanOf(cursor).record, column)); });
}

int ReadRowId(sqlite3_vtab_cursor* cursor, sqlite3_int64* id) {
  *id = ScanOf(cursor).record;
  return SQLITE_OK;
}

constexpr sqlite3_module kModule = {
    .xCreate = Connect,
    .xConnect = Connect,
    .xBestIndex = EstimateScan,
    .xDisconnect = Disconnect,
    .xDestroy = Disconnect,
    .xOpen = OpenScan,
    .xClose = CloseScan,
    .xFilter = StartScan,
    .xNext = Advance,
    .xEof = HasEnded,
    .xColumn = ReadColumn,
    .xRowid = ReadRowId,
};

}  // namespace

void CreateVirtualTable(SqliteDatabase& database, const SqliteTableName& name, const std::string& column_list,
                        DbaseReader reader) {
  // SQLite deletes it, even when the call fails.
  auto* source = new Source{"CREATE TABLE x (" + column_list + ")", std::move(reader)};
  // The reader lives as long as the module stays registered, which outlasts the tables that point
  // to it.
  database.Check(sqlite3_create_module_v2(database.handle(), name.table.c_str(), &kModule, source,
                                          [](void* data) { delete static_cast<Source*>(data); }));
  database.Execute("CREATE VIRTUAL TABLE " + name.Quoted() + " USING " + QuoteForSqlite(name.table));
}

}  // namespace dictdriver::engine
