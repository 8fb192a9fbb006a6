// Writes the sample: bookshop.dc5, the SQLite and dBASE files that it describes, and the same shop for a
// server, as server.dc5 and the script server.sql.

#include <fstream>
#include <iostream>
#include <string_view>

#include "tests/kit/data_tables.h"
#include "tests/kit/dictionary_builder.h"

namespace dictdriver::kit {
namespace {

DataTable Books() {
  return {u"Books",
          {{u"Id", DB_TYPE_INT32}, {u"Title", DB_TYPE_STRING, 40}, {u"Price", DB_TYPE_CURRENCY}},
          {{"1", "Tides, Charts and Weather", "24.50"},
           {"2", "A Winter in Tromsø", "12.00"},
           {"3", "The Patient Gardener", "18.75"}}};
}

DataTable Sales() {
  return {u"Sales",
          {{u"Id", DB_TYPE_INT32},
           {u"Book", DB_TYPE_INT32},
           {u"Shop", DB_TYPE_INT32},
           {u"Copies", DB_TYPE_INT32},
           {u"Day", DB_TYPE_DATE}},
          {{"101", "1", "1", "2", "2024-02-27"},
           {"102", "2", "2", "12", "2024-02-28"},
           {"103", "3", kNull, "1", "2024-02-29"},
           {"104", "1", "2", "20", "2024-03-01"}}};
}

DataTable Shops() {
  return {
      u"Shops", {{u"Id", DB_TYPE_INT32}, {u"City", DB_TYPE_STRING, 20}}, {{"1", "Leeds"}, {"2", "Málaga"}}};
}

void WriteDictionary(const std::filesystem::path& path, const std::vector<TablePlan>& tables) {
  DictionaryBuilder dictionary;
  for (const TablePlan& table : tables) dictionary.AddTable(table);
  dictionary.SetName(u"Bookshop")
      .AddLink({u"Sales", {u"Book"}, u"Books", {u"Id"}})
      .AddLink({u"Sales", {u"Shop"}, u"Shops", {u"Id"}, LinkJoin::kLeftOuter})
      .AddFormula({u"Amount", u"{Sales.Copies} * {Books.Price} * (if {Sales.Copies} > 10 then 0.9 else 1)"})
      .AddFormula({u"Due", u"{Sales.Day} + 30"})
      .WriteTo(path);
}

void WriteFileSample(const std::filesystem::path& folder) {
  const std::filesystem::path database = folder / "bookshop.sqlite";
  remove(database);
  WriteDictionary(folder / "bookshop.dc5",
                  {WriteSqliteTable(database, Books()), WriteSqliteTable(database, Sales()),
                   WriteDbaseTable(folder / "shops.dbf", Shops())});
}

void WriteServerSample(const std::filesystem::path& folder) {
  std::ofstream script;
  script.exceptions(std::ios::failbit | std::ios::badbit);
  script.open(folder / "server.sql");
  std::vector<TablePlan> tables;
  for (const DataTable& table : {Books(), Sales(), Shops()}) {
    script << TableScript(table, SqlFlavour::kPostgres) << std::flush;
    tables.push_back({table.name, OnServer(u"lgodbc", u"bookshop", u""), table.columns});
  }
  WriteDictionary(folder / "server.dc5", tables);
}

}  // namespace
}  // namespace dictdriver::kit

constexpr char kUsage[] =
    "Usage: make_sample FOLDER\n"
    "Writes the sample into FOLDER, which it makes if need be: bookshop.dc5 with the SQLite and dBASE files\n"
    "that it reads, and server.dc5 with server.sql, the same shop for a database server.\n"
    "A folder whose name begins with - is written as ./-name.\n";

int main(int argc, char** argv) try {
  const std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--help" || argument == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 2 || argument.starts_with('-')) {
    std::cerr << kUsage;
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  dictdriver::kit::WriteFileSample(argv[1]);
  dictdriver::kit::WriteServerSample(argv[1]);
} catch (const std::exception& error) {
  std::cerr << "make_sample: " << error.what() << '\n';
  return 1;
}
