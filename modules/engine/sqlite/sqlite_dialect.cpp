#include "modules/engine/sqlite/sqlite_dialect.h"

#include "modules/engine/overloaded.h"
#include "modules/engine/rows/cell_value.h"

namespace dictdriver::engine {
namespace {

// ordinal_of(value, type): a truth value or a moment as an integer, whichever of its spellings is stored.
constexpr char kOrdinalFunction[] = "ordinal_of";

void OrdinalOf(sqlite3_context* context, int, sqlite3_value** arguments) noexcept try {
  const Cell cell = CellOf(arguments[0]);
  const auto type = static_cast<DbValueType>(sqlite3_value_int(arguments[1]));
  if (type == DB_TYPE_BOOLEAN) {
    if (const std::optional<bool> truth = TruthOf(cell)) sqlite3_result_int(context, *truth);
  } else if (const std::optional<Moment> moment = MomentOf(cell, type)) {
    sqlite3_result_int64(context, moment->milliseconds());
  }
} catch (const std::bad_alloc&) {
  sqlite3_result_error_nomem(context);
}

}  // namespace

SqliteDialect::SqliteDialect(SqliteDatabase& database, SqliteTableNames tables)
    : database_(database), tables_(std::move(tables)) {
  database.Check(sqlite3_create_function(database.handle(), kOrdinalFunction, 2,
                                         SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                         OrdinalOf, nullptr, nullptr));
}

std::string SqliteDialect::Comparable(const std::string& name, const ColumnRef& column) const {
  const DbValueType type = column.schema().type;
  switch (FamilyOf(type)) {
    case TypeFamily::kTruth:
    case TypeFamily::kMoment: return kOrdinalFunction + ("(" + name + ", " + std::to_string(type) + ")");
    case TypeFamily::kText:
      return (AffinityOf(column) == Affinity::kText ? name : "CAST(" + name + " AS TEXT)") +
             " COLLATE BINARY";
    case TypeFamily::kNumber:
      // A list of values, or another column of text, would not make a number of it.
      return AffinityOf(column) == Affinity::kNumeric ? name : "CAST(" + name + " AS NUMERIC)";
    case TypeFamily::kBlob: break;
  }
  return name;
}

// Files made from spreadsheets have empty texts among their numbers, which SQLite orders after all of them.
std::string SqliteDialect::HasValue(const std::string& name, const ColumnRef& column) const {
  if (FamilyOf(column.schema().type) == TypeFamily::kNumber) return name + " <> ''";
  return SqlDialect::HasValue(name, column);
}

// The cast also makes a number of the other side, should that be stored as text.
std::string SqliteDialect::Placeholder(const Literal& value) const {
  return std::holds_alternative<std::string>(value) ? "?" : "CAST(? AS NUMERIC)";
}

void SqliteDialect::Bind(sqlite3_stmt* statement, int position, const Literal& value) const {
  const auto bind_text = [&](const std::string& text) {
    return sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  };
  const Overloaded bind{
      bind_text,
      [&](bool truth) { return sqlite3_bind_int(statement, position, truth); },
      [&](int64_t integer) { return sqlite3_bind_int64(statement, position, integer); },
      [&](double real) { return sqlite3_bind_double(statement, position, real); },
      [&](const DecimalText& decimal) { return bind_text(decimal.digits); },
      [&](const TypedMoment& typed) {
        return sqlite3_bind_int64(statement, position, typed.moment.milliseconds());
      },
  };
  database_.Check(std::visit(bind, value));
}

Affinity SqliteDialect::AffinityOf(const ColumnRef& column) const {
  return DescribeColumn(database_, tables_.at(column.table), column.schema().name).affinity;
}

}  // namespace dictdriver::engine
