// The dictionary builder shares these schemas, so no round trip would show a mistake in them.
#include "dictionary/storage/table_schemas.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/storage/container.h"
#include "dictionary/storage/record_buffer.h"
#include "tests/kit/dictionary_rows.h"

namespace dictdriver {
namespace {

// The lengths are written out here as literals, so a changed column width shows up even though
// builder and reader would still agree with each other.
TEST(TableSchemas, RecordsHaveTheLengthsOfTheFormat) {
  const std::map<std::string, size_t> expected = {
      {"plc", 523}, {"vw", 526},  {"vtb", 10},   {"vqr", 10},  {"vgp", 10},  {"vlk", 10}, {"tbl", 522},
      {"qry", 644}, {"gph", 644}, {"lnk", 534},  {"tfd", 10},  {"lfd", 74},  {"ldx", 10}, {"scr", 1084},
      {"fld", 590}, {"dta", 260}, {"ptb", 1298}, {"psv", 388}, {"ptf", 10},  {"ptp", 10}, {"ptx", 10},
      {"pxf", 10},  {"pdx", 980}, {"pfd", 470},  {"ppm", 405}, {"pfm", 1920}};
  std::map<std::string, size_t> actual;
  for (const TableSchema& table : AllTableSchemas()) {
    // The offset of the column after the last one is where the record ends, and thus its length.
    // Comparing whole maps also catches a table that is missing or new.
    actual[ToUtf8(table.name)] = RecordBuffer(table).OffsetOf(table.columns.size());
  }
  EXPECT_EQ(actual, expected);
}

TEST(TableSchemas, EveryKeyNamesAColumn) {
  for (const TableSchema& table : AllTableSchemas()) {
    for (const TagSchema& tag : table.tags) {
      // A key name that matches no column would make the list shorter than the one or two columns
      // that the tag asks for.
      EXPECT_EQ(table.KeyColumns(tag).size(), tag.second_key.empty() ? 1U : 2U) << ToUtf8(tag.name);
    }
  }
}

TEST(TableSchemas, RowTypesHaveAMemberOfTheRightSizeForEachColumn) {
  kit::DictionaryRows().ForEachTable([]<typename Row>(TableId id, const std::vector<Row>&) {
    constexpr size_t kText = sizeof(CString);
    std::vector<size_t> expected;
    for (const ColumnSchema& column : GetTableSchema(id).columns) {
      // Columns of up to four bytes need a member of exactly their width. Wider ones are held as
      // text, so a column of 10 bytes expects the size of a CString.
      expected.push_back(column.bytes > sizeof(uint32_t) ? kText : column.bytes);
    }
    Row row;
    // Unpacks the tuple of members in column order, so two swapped members of different sizes are
    // noticed as well.
    const auto sizes = [](const auto&... members) { return std::vector<size_t>{sizeof(members)...}; };
    EXPECT_EQ(std::apply(sizes, row.Columns()), expected) << ToUtf8(GetTableSchema(id).name);
  });
}

TEST(TableSchemas, StreamsComeInTheOrderOfTheFormat) {
  std::vector<DictionaryStreamId> expected;
  const auto add_required = [&](DictionaryStreamId first) {
    // Gives 22 numbers, 0 to 23 without 3 and 8. From 0x4000 that is 0x4000 to 0x4017 without
    // 0x4003 and 0x4008.
    for (DictionaryStreamId number = 0; number <= 23; ++number) {
      if (number != 3 && number != 8) expected.push_back(first + number);
    }
  };
  add_required(0x4000);
  expected.insert(expected.end(), {0x4018, 0x4019, 0x401C, 0x401D});
  add_required(0x6000);
  // These aren't in numeric order, and must not be sorted: a container is read in exactly this
  // sequence.
  expected.insert(expected.end(), {0x7001, 0x6018, 0x7000, 0x6019, 0x601C, 0x7002, 0x601D});

  std::vector<DictionaryStreamId> actual;
  for (const TableFileId& file : AllTableFiles()) actual.push_back(StreamIdOf(file));
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace dictdriver
