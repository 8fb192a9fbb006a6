// Writes a chain of tables for timing a logon, the catalogue and a query by hand:
//
//   write_table_chain FOLDER LENGTH field|broken|cycle
//
// leaves FOLDER/chain.dc5 and the dBASE table that it describes, FOLDER/data.dbf.
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "tests/kit/data_tables.h"
#include "tests/kit/table_chain.h"

int main(int argc, char** argv) {
  using dictdriver::kit::ChainEnd;
  const std::map<std::string, ChainEnd> ends = {
      {"field", ChainEnd::kField}, {"broken", ChainEnd::kBroken}, {"cycle", ChainEnd::kCycle}};
  const auto end = argc == 4 ? ends.find(argv[3]) : ends.end();
  const int length = argc == 4 ? std::atoi(argv[2]) : 0;
  if (end == ends.end() || length <= 0) {
    std::cerr << "usage: write_table_chain FOLDER LENGTH field|broken|cycle\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const dictdriver::kit::DataTable data{u"Data", {{u"x", DB_TYPE_INT32}}, {{"1"}, {"2"}}};
  const dictdriver::kit::TablePlan source = dictdriver::kit::WriteDbaseTable(folder / "data.dbf", data);
  dictdriver::kit::TableChain(source, length, end->second).WriteTo(folder / "chain.dc5");
  return 0;
}
