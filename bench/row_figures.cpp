// The road that rows travel: from their files, through the engine and the exports, to a host.

#include <sqlite3.h>

#include "bench/figure.h"
#include "bench/process.h"
#include "tests/kit/data_tables.h"
#include "tests/kit/dictionary_builder.h"
#include "tests/kit/host_session.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::bench {
namespace {

constexpr int kMillion = 1'000'000;

// Orders O, each of one of a thousand customers C.
struct Shop {
  explicit Shop(int order_count) {
    // Opens a statement with a table n that holds 1 to `last`, one number a row.
    const auto counting_to = [](int last) {
      return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
             std::to_string(last) + ") ";
    };
    // Customer is i * 7 % 1000 + 1, which stays within 1 to 1000, so each order joins exactly one
    // customer: order 1 goes to customer 8, order 143 to customer 2. Q runs from 1 to 20, so the
    // formula below takes each branch for half of the orders.
    kit::RunSqliteScript(
        database,
        "CREATE TABLE C (Id INTEGER PRIMARY KEY, Name TEXT);"
        "CREATE TABLE O (Id INTEGER PRIMARY KEY, Customer INTEGER, Q INTEGER, P REAL);" +
            counting_to(1000) + "INSERT INTO C SELECT i, 'Customer number ' || i FROM n;" +
            counting_to(order_count) +
            "INSERT INTO O SELECT i, i * 7 % 1000 + 1, i % 20 + 1, i % 9973 / 100.0 FROM n;");
    const kit::SourcePlan source = kit::InEmbeddedDatabase(u"shop.sqlite");
    kit::DictionaryBuilder()
        .AddTable({u"O",
                   source,
                   {{u"Id", DB_TYPE_INT32},
                    {u"Customer", DB_TYPE_INT32},
                    {u"Q", DB_TYPE_INT32},
                    {u"P", DB_TYPE_NUMBER}}})
        .AddTable({u"C", source, {{u"Id", DB_TYPE_INT32}, {u"Name", DB_TYPE_STRING, 40}}})
        .AddLink({u"O", {u"Customer"}, u"C", {u"Id"}})
        .AddFormula({u"Total", u"if {O.Q} > 10 then {O.Q} * {O.P} * 0.9 else {O.Q} * {O.P}"})
        .WriteTo(dictionary);
  }

  // Must stay ahead of the two paths, since members are initialised in the order of their
  // declaration and both paths are made from it.
  kit::TemporaryDirectory folder;
  std::string database = folder.path() / "shop.sqlite";
  std::string dictionary = folder.path() / "shop.dc5";
};

// Shared by the benchmarks that need it and built at first use. They call this before their timed
// loops, so the building is not measured.
const Shop& MillionOrders() {
  static const Shop shop(kMillion);
  return shop;
}

// Two dBASE tables of `count` rows, joined one to one in scattered order.
struct DbasePair {
  explicit DbasePair(int count) {
    // Shares no factor with the counts in use, 10,000 and 100,000, so i * kStride % count meets
    // each key exactly once. With 10,000 rows the keys begin 0, 7919, 5838. The 64-bit type keeps
    // the product from overflowing an int at larger counts.
    constexpr int64_t kStride = 7919;
    kit::DataTable left{u"L", {{u"Key", DB_TYPE_INT32}}};
    kit::DataTable right{u"R", {{u"Key", DB_TYPE_INT32}, {u"Name", DB_TYPE_STRING, 20}}};
    for (int i = 0; i < count; ++i) {
      left.rows.push_back({std::to_string(i * kStride % count)});
      right.rows.push_back({std::to_string(i), "Name " + std::to_string(i)});
    }
    kit::DictionaryBuilder()
        .AddTable(kit::WriteDbaseTable(folder.path() / "l.dbf", left))
        .AddTable(kit::WriteDbaseTable(folder.path() / "r.dbf", right))
        .AddLink({u"L", {u"Key"}, u"R", {u"Key"}})
        .WriteTo(dictionary);
  }

  kit::TemporaryDirectory folder;
  std::string dictionary = folder.path() / "pair.dc5";
};

// As a host would: every value of every row is read and freed.
int ReadAll(kit::HostRowset& rowset) {
  const kit::Exports& driver = kit::Driver();
  int rows = 0;
  // The loop ends at whatever result is not DB_OK, be it the end or an error; the caller tells
  // them apart by the number of rows.
  while (driver.DbReadRecord(rowset.get(), rows == 0 ? DB_MOVE_FIRST : DB_MOVE_NEXT, 0, &rows, 0) == DB_OK) {
    for (DbFieldBinding* binding : rowset.bindings()) {
      VARIANT value;
      // A failed value ends the read without counting its row, so the total falls short and the
      // caller reports it.
      if (driver.DbReadVariantColumnValue(rowset.get(), binding, DB_TYPE_NONE, 0, &value, 0) != DB_OK)
        return rows;
      VariantClear(&value);
    }
    ++rows;
  }
  return rows;
}

void MeasureQuery(benchmark::State& state, const std::string& dictionary, const kit::HostQuery& query,
                  int rows) {
  const kit::HostClient client;
  kit::HostSession session;
  // Logging on stays outside the loop: only opening the query and reading its rows are timed.
  kit::Require(session.LogOn({kit::DictionaryAt(dictionary)}));
  for (auto _ : state) {
    kit::HostRowset rowset = session.Open(query);
    if (ReadAll(rowset) != rows) state.SkipWithError("rows are missing");
  }
}

void JoinThroughExports(benchmark::State& state) {
  MeasureQuery(state, MillionOrders().dictionary, {{"O.Id", "O.Q", "O.P", "C.Name"}}, kMillion);
}

// The reference for JoinThroughExports: the same four columns of the same join, read straight from
// the same database file.
void JoinInSqlite(benchmark::State& state) {
  sqlite3* database = nullptr;
  sqlite3_open_v2(MillionOrders().database.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : state) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(database, "SELECT O.Id, O.Q, O.P, C.Name FROM O JOIN C ON O.Customer = C.Id", -1,
                       &query, nullptr);
    int rows = 0;
    for (; sqlite3_step(query) == SQLITE_ROW; ++rows) {
      // The values are dropped, but fetching them makes the reference pay for each column as
      // ReadAll does.
      sqlite3_column_int(query, 0);
      sqlite3_column_int(query, 1);
      sqlite3_column_double(query, 2);
      sqlite3_column_text16(query, 3);
    }
    sqlite3_finalize(query);
    if (rows != kMillion) state.SkipWithError("rows are missing");
  }
  sqlite3_close(database);
}

template <int kCount>
void DbaseJoin(benchmark::State& state) {
  // One pair for each count, written before MeasureQuery starts its timed loop.
  static const DbasePair pair(kCount);
  MeasureQuery(state, pair.dictionary, {{"L.Key", "R.Name"}}, kCount);
}

void MeasureCsv(benchmark::State& state, const std::vector<std::string>& command) {
  for (auto _ : state) {
    // The extra line is the header. The time covers the whole life of the process, from its start
    // through its output to its exit.
    if (RunProcess(command).lines != kMillion + 1) state.SkipWithError("lines are missing");
  }
}

void FormulaWithDictread(benchmark::State& state) {
  MeasureCsv(state, {DICTREAD_PATH, MillionOrders().dictionary, "Computed.Total"});
}

// The CASE expression is the dictionary's Total formula in SQL, so both programs compute the same
// column. The shell is looked up on the PATH.
void FormulaWithShell(benchmark::State& state) {
  MeasureCsv(state, {"sqlite3", "-csv", "-header", MillionOrders().database,
                     "SELECT CASE WHEN Q > 10 THEN Q * P * 0.9 ELSE Q * P END FROM O"});
}

void MemoryOfLongRead(benchmark::State& state) {
  // A shop of its own, ten times the size of the shared one, written before the loop.
  const Shop shop(10 * kMillion);
  for (auto _ : state) {
    const ProcessReport report = RunProcess({DICTREAD_PATH, shop.dictionary, "O.Id", "O.Q", "O.P", "C.Name"});
    if (report.lines != 10 * kMillion + 1) state.SkipWithError("lines are missing");
    // The limit of 64 MiB comes to fewer than 7 bytes for each of the ten million rows, so a
    // reader that held on to them all would miss it.
    state.counters[kAmount] = report.peak_mebibytes;
  }
}

// Registering only stores the functions; the databases are not written until a benchmark that uses
// them runs. The dBASE figure allows 15 times the time for ten times the rows.
[[maybe_unused]] const bool kRegistered[] = {
    Register(Ratio{"1,000,000 rows of a join, through the exports", JoinThroughExports, "stepped in SQLite",
                   JoinInSqlite, 1.5}),
    Register(Ratio{"a formula column of 1,000,000 rows, dictread to CSV", FormulaWithDictread,
                   "the sqlite3 shell", FormulaWithShell, 2}),
    Register(Ratio{"a join of dBASE tables of 100,000 rows", DbaseJoin<100'000>, "of 10,000 rows",
                   DbaseJoin<10'000>, 15}),
    Register(Amount{"resident memory while reading 10,000,000 rows", MemoryOfLongRead, "MiB", 64}),
};

}  // namespace
}  // namespace dictdriver::bench
