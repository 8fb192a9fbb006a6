/*
 * Measures how the time to log on and list the catalogue grows with the number of tables.
 * Warehouse writes an SQLite database and a matching dictionary to a temporary folder, once per
 * table count, and LogOnAndList opens a new session on them in each iteration. The figure sets 200
 * tables against 20, so ten times the tables may take at most 13 times as long.
 */
#include <filesystem>

#include "bench/figure.h"
#include "tests/kit/data_tables.h"
#include "tests/kit/dictionary_builder.h"
#include "tests/kit/host_session.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::bench {
namespace {

constexpr int kFieldsPerTable = 50;

// A database and its dictionary. Each table is linked to the one before it, and has one formula.
class Warehouse {
 public:
  explicit Warehouse(int table_count) {
    kit::DictionaryBuilder builder;
    std::string script;
    for (int number = 0; number < table_count; ++number) {
      kit::DataTable table{NameOf(number)};
      for (int field = 0; field < kFieldsPerTable; ++field) {
        table.columns.push_back(
            {u"Field" + IntegerText(field), field % 2 == 0 ? DB_TYPE_INT32 : DB_TYPE_STRING});
      }
      script += kit::TableScript(table, kit::SqlFlavour::kSqlite);
      builder.AddTable({table.name, kit::InEmbeddedDatabase(u"warehouse.sqlite"), table.columns})
          .AddFormula({u"Twice" + table.name, u'{' + table.name + u".Field0} * 2"});
      // Both fields have even numbers and so are integers; the first table has none before it to
      // link to.
      if (number > 0) builder.AddLink({table.name, {u"Field2"}, NameOf(number - 1), {u"Field0"}});
    }
    kit::RunSqliteScript(folder_.path() / "warehouse.sqlite", script);
    builder.WriteTo(DictionaryPath());
  }

  std::filesystem::path DictionaryPath() const { return folder_.path() / "warehouse.dc5"; }

 private:
  static CString NameOf(int number) { return u"Table" + IntegerText(number); }

  kit::TemporaryDirectory folder_;
};

// Each round opens the file anew, since the last logoff closes the dictionary.
template <int kTableCount>
void LogOnAndList(benchmark::State& state) {
  // Static, as the library may call this function several times; each table count is its own
  // instantiation and so has its own files.
  static const Warehouse warehouse(kTableCount);
  const kit::HostClient client;
  while (state.KeepRunning()) {
    kit::HostSession session;
    kit::Require(session.LogOn({kit::DictionaryAt(warehouse.DictionaryPath())}));
    // The one extra per table is its formula: 200 tables must list 10,200 entries.
    if (session.Catalogue().size() != kTableCount * (kFieldsPerTable + 1))
      state.SkipWithError("fields are missing");
  }
}

[[maybe_unused]] const bool kRegistered =
    Register(Ratio{"logon and catalogue, 200 tables of 50 fields", LogOnAndList<200>,
                   "the same with 20 tables", LogOnAndList<20>, 13});

}  // namespace
}  // namespace dictdriver::bench
