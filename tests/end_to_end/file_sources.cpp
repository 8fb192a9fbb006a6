/*
 * Runs the Queries tests on two kinds of file: one SQLite database for the tables of a test, or a
 * dBASE file for each table.
 */
#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit {
namespace {

TablePlan StoreInSqlite(const std::filesystem::path& folder, const DataTable& table) {
  return WriteSqliteTable(folder / "data.sqlite", table);
}

TablePlan StoreInDbase(const std::filesystem::path& folder, const DataTable& table) {
  return WriteDbaseTable(folder / (ToUtf8(table.name) + ".dbf"), table);
}

// Neither kind names credentials, so both log on with none.
INSTANTIATE_TEST_SUITE_P(
    Files, Queries,
    testing::Values(SourceKind{"Sqlite", StoreInSqlite},
                    SourceKind{.name = "Dbase", .store = StoreInDbase, .has_null_strings = false}),
    testing::PrintToStringParamName());

}  // namespace
}  // namespace dictdriver::kit
