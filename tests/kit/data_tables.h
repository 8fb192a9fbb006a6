// Writes the data that a dictionary describes. Failures are thrown as std::runtime_error.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/kit/dictionary_plan.h"

namespace dictdriver::kit {

// In UTF-8: "12", "2.5", "true", "2024-02-28", "13:05:00", "2024-02-28T13:05:00"; a blob's bytes as they are.
using Datum = std::optional<std::string>;
inline constexpr std::nullopt_t kNull = std::nullopt;

struct DataTable {
  CString name;
  std::vector<ColumnPlan> columns;
  std::vector<std::vector<Datum>> rows;
};

enum class SqlFlavour { kSqlite, kPostgres };

// The statements that create and fill the table, in the place of any other of its name.
std::string TableScript(const DataTable& table, SqlFlavour flavour);

// Both create the file if need be, and answer the table as a dictionary beside that file describes it.
TablePlan WriteSqliteTable(const std::filesystem::path& file, const DataTable& table);
// Long strings and blobs go to a memo file. A null string becomes an empty one.
TablePlan WriteDbaseTable(const std::filesystem::path& file, const DataTable& table);

void RunSqliteScript(const std::filesystem::path& file, const std::string& script);

}  // namespace dictdriver::kit
