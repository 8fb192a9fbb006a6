#include "modules/engine/odbc/odbc_query.h"

#include <algorithm>
#include <limits>

#include "modules/engine/engine_error.h"
#include "modules/engine/odbc/odbc_column.h"
#include "modules/engine/odbc/odbc_connection.h"
#include "modules/engine/odbc/odbc_parameter.h"
#include "modules/engine/overloaded.h"
#include "modules/engine/sql/sql_writer.h"

namespace dictdriver::engine {
namespace {

constexpr SQLULEN kRowsPerBlock = 256;

class ServerDialect final : public SqlDialect {
 public:
  explicit ServerDialect(const OdbcConnection& server)
      : quote_(server.QuoteCharacter()), is_postgres_(server.IsPostgres()) {}

  std::string Quote(std::string_view name) const override {
    if (!quote_) throw EngineError("The server cannot quote names, so no query can be sent to it safely.");
    return QuoteIdentifier(name, *quote_);
  }

  // The database, the owner and the table are quoted each on its own. An owner may be left out.
  std::string TableName(const TableSchema& table) const override {
    std::string name;
    std::string_view rest = table.full_name;
    for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
      name += (dot == 0 ? "" : Quote(rest.substr(0, dot))) + ".";
      rest.remove_prefix(dot + 1);
    }
    return name + Quote(rest);
  }

  // PostgreSQL compares its money with no number, and a date may be stored with a time. A cast to the type
  // that a column has already leaves its indexes usable.
  std::string Comparable(const std::string& name, const ColumnRef& column) const override {
    if (!is_postgres_) return name;
    switch (column.schema().type) {
      case DB_TYPE_CURRENCY: return "CAST(" + name + " AS numeric)";
      case DB_TYPE_DATE: return "CAST(" + name + " AS date)";
      default: return name;
    }
  }

  // PostgreSQL is not told a value's type, and would read it as one of the column's: 8.5 would be no integer,
  // and noon would become the day's beginning.
  std::string Placeholder(const Literal& value) const override {
    if (!is_postgres_) return "?";
    const Overloaded marker{
        [](int64_t) { return "CAST(? AS bigint)"; },
        [](double) { return "CAST(? AS numeric)"; },
        [](const DecimalText&) { return "CAST(? AS numeric)"; },
        [](const TypedMoment& typed) {
          return typed.type == DB_TYPE_DATE_TIME ? "CAST(? AS timestamp)" : "?";
        },
        [](const auto&) { return "?"; },
    };
    return std::visit(marker, value);
  }

 private:
  std::optional<char> quote_;
  bool is_postgres_;
};

class ServerRows final : public RowSource {
 public:
  ServerRows(Server server, const SqlStatement& sql)
      : server_(std::move(server)),
        parameters_(sql.parameters.begin(), sql.parameters.end()),
        statement_(SQL_HANDLE_STMT, server_->handle()) {
    Execute(sql.text);
    DescribeColumns();
    if (server_->CanRereadInBlock()) BindBlocks();
  }

  bool Fetch(Row& row) override {
    if (next_in_block_ == rows_in_block_ && !FetchBlock()) return false;
    for (const OdbcColumn& column : columns_) column.CopyTo(row, next_in_block_);
    ++next_in_block_;
    return true;
  }

 private:
  void Execute(const std::string& sql) {
    if (parameters_.size() > std::numeric_limits<SQLSMALLINT>::max()) {
      throw EngineError("The condition has more values than can be sent to a server.");
    }
    SQLUSMALLINT position = 0;
    for (OdbcParameter& parameter : parameters_) parameter.Bind(statement_, ++position);
    statement_.Check(SQLExecDirectW(statement_.get(), OdbcText(FromUtf8(sql).c_str()), SQL_NTS));
  }

  void DescribeColumns() {
    SQLSMALLINT count = 0;
    statement_.Check(SQLNumResultCols(statement_.get(), &count));
    columns_.reserve(count);
    for (int number = 1; number <= count; ++number) columns_.emplace_back(statement_, number);
    SetAttribute(SQL_ATTR_ROWS_FETCHED_PTR, &rows_in_block_);
    SetAttribute(SQL_ATTR_ROW_STATUS_PTR, row_states_);
  }

  void BindBlocks() {
    SetAttribute(SQL_ATTR_ROW_ARRAY_SIZE, OdbcAttribute(kRowsPerBlock));
    for (OdbcColumn& column : columns_) column.BindBlock(kRowsPerBlock);
  }

  void SetAttribute(SQLINTEGER attribute, SQLPOINTER value) {
    statement_.Check(SQLSetStmtAttrW(statement_.get(), attribute, value, 0));
  }

  // A block in which only some rows failed is reported as a success.
  bool FetchBlock() {
    const SQLRETURN code = SQLFetch(statement_.get());
    if (code == SQL_NO_DATA) return false;
    statement_.Check(code);
    if (rows_in_block_ == 0 || std::count(row_states_, row_states_ + rows_in_block_, SQL_ROW_ERROR) > 0) {
      statement_.Check(SQL_ERROR);
    }
    next_in_block_ = 0;
    return true;
  }

  Server server_;
  // The statement points into these, and so comes last.
  std::vector<OdbcParameter> parameters_;
  std::vector<OdbcColumn> columns_;
  SQLUSMALLINT row_states_[kRowsPerBlock] = {};
  SQLULEN rows_in_block_ = 0;
  SQLULEN next_in_block_ = 0;
  OdbcHandle statement_;
};

}  // namespace

std::unique_ptr<RowSource> RunOnServer(const Server& server, const Select& select, const JoinPlan& plan) {
  return std::make_unique<ServerRows>(server, WriteSql(select, plan, ServerDialect(*server)));
}

}  // namespace dictdriver::engine
