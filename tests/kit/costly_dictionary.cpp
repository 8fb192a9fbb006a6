// Writes one of the costly models, with the data of its table, so that a host can be timed on it:
//
//   costly_dictionary FOLDER shared-index MEMBERSHIPS KEYS   an index row named again and again
//   costly_dictionary FOLDER empty-keys MEMBERSHIPS KEYS     the same, with keys that name no field
//   costly_dictionary FOLDER formulas COUNT LENGTH           many long formulas
//   costly_dictionary FOLDER wide-table TIMES FIELDS         one wide table, shown again and again
//
// The dictionary is FOLDER/costly.dc5; its table is T, and T.A is a field of it.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/kit/costly_models.h"
#include "tests/kit/data_tables.h"

namespace dictdriver::kit {
namespace {

ContainerImage Costly(std::string_view kind, unsigned long first, unsigned long second,
                      const TablePlan& data) {
  const auto count = static_cast<uint16_t>(first);
  const auto size = static_cast<uint16_t>(second);
  if (kind == "shared-index")
    return ContainerImage(WithSharedIndexRow(OneSmallTable(data.source).Rows(), count, size));
  if (kind == "empty-keys") {
    return ContainerImage(WithSharedIndexRow(OneSmallTable(data.source).Rows(), count, size, false));
  }
  if (kind == "formulas") return WithLongFormulas(OneSmallTable(data.source), first, second).Image();
  if (kind == "wide-table")
    return ContainerImage(WithRepeatedWideTable(OneSmallTable(data.source).Rows(), count, size));
  throw std::invalid_argument("no such kind");
}

}  // namespace
}  // namespace dictdriver::kit

int main(int argc, char** argv) try {
  using namespace dictdriver::kit;
  if (argc != 5) {
    std::cerr << "usage: costly_dictionary FOLDER KIND COUNT SIZE\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const TablePlan data = WriteDbaseTable(
      folder / "t.dbf", {u"T", {{u"A", DB_TYPE_INT32}, {u"B", DB_TYPE_INT32}}, {{"1", "2"}, {"3", "4"}}});
  Costly(argv[2], std::stoul(argv[3]), std::stoul(argv[4]), data).WriteTo(folder / "costly.dc5");
  return 0;
} catch (const std::exception& error) {
  std::cerr << "costly_dictionary: " << error.what() << '\n';
  return 1;
}
