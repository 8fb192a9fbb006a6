// Writes a chain of tables for timing a logon, the catalogue and a query by hand:
//
//   write_table_chain FOLDER LENGTH field|broken|cycle [MENTIONS]
//
// where each formula names the next table's MENTIONS times (once by default), leaves FOLDER/chain.dc5 and the
// dBASE table that it describes, FOLDER/data.dbf. FOLDER is made if it is missing.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <system_error>

#include "tests/kit/data_tables.h"
#include "tests/kit/table_chain.h"

int main(int argc, char** argv) {
  using dictdriver::kit::ChainEnd;
  const std::map<std::string, ChainEnd> ends = {
      {"field", ChainEnd::kField}, {"broken", ChainEnd::kBroken}, {"cycle", ChainEnd::kCycle}};
  const bool known_arguments = argc == 4 || argc == 5;
  const auto end = known_arguments ? ends.find(argv[3]) : ends.end();
  const int length = known_arguments ? std::atoi(argv[2]) : 0;
  const int mentions = argc == 5 ? std::atoi(argv[4]) : 1;
  if (end == ends.end() || length <= 0 || mentions <= 0) {
    std::cerr << "usage: write_table_chain FOLDER LENGTH field|broken|cycle [MENTIONS]\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "write_table_chain: cannot make " << folder.string() << ": " << error.message() << '\n';
    return 1;
  }
  const dictdriver::kit::DataTable data{u"Data", {{u"x", DB_TYPE_INT32}}, {{"1"}, {"2"}}};
  const dictdriver::kit::TablePlan source = dictdriver::kit::WriteDbaseTable(folder / "data.dbf", data);
  dictdriver::kit::TableChain(source, length, end->second, u" + 1", mentions).WriteTo(folder / "chain.dc5");
  return 0;
}
