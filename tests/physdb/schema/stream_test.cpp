/*
 * Checks the saved form of physical tables, both against records written out by hand and by round
 * trips. Framed() turns a list of records into bytes, Read() fills a dictionary from them and
 * Written() saves it again. Two hand-made tables, one on a server and one at a directory location,
 * serve as the pattern, and later tests cut, remove or change single records to see what the
 * reader refuses and what it accepts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kit/raw_records.h"
#include "tests/physdb/schema/test_dictionary.h"
#include "tolib/file_record_stream.h"
#include "tolib/memory_record_stream.h"

namespace dictdriver {
namespace {

using namespace std::string_literals;
using kit::Framed;
using kit::RawRecords;

// Written by hand, since a round trip hides a mistake that the reader and the writer share.
RawRecords SavedServerTable() {
  // An index record has room for 16 field ids of 4 bytes. The first is 0x21, and the 60 zero bytes
  // are the 15 unused ones.
  const std::string key_ids = "\x21\0\0\0"s + std::string(60, '\0');
  // Each entry is a record number and its data, with the low byte of a number first. A text of n
  // characters takes 2n + 1 bytes, filled up with zeros: one letter has three bytes, two have
  // five, and an empty text has one. The server texts differ, as each just ends with a single
  // zero.
  return {
      {20486,
       "\x07\x01\0\0"
       "\x02\0"
       "\x30\0"
       "\x01\0"
       "\x01\0"
       "\0\0"s},
      {20492, "m\0\0"s},
      {20487, "T\xE4\0\0\0"s},
      {20489, "f\0\0"s},
      {20490, "d\0\0"s},
      {20491, "r\0\0"s},
      {20488, "\0"s},
      {20493, "\0srv\0db\0u\0"s},
      {20498,
       "\x21\0\0\0"
       "\x0D\0"
       "\x04\0"
       "\x02\0"
       "\x03\0"
       "\x09\0"
       "\x43\0"
       "\x05\0"
       "\x06\0"
       "\x07\0"s},
      {20499, "n\0\0"s},
      {20500, "p\0\0"s},
      {20501, "h\0\0"s},
      {20502, "\x22\0\0\0"s + key_ids +
                  "\xFF\xFF"
                  "\x02\0"
                  "\x03\0"
                  "\x04\0"
                  "\x05\0"
                  "\x01\0"
                  "\x09\0"
                  "\x08\0"s},
      {20507, "i\0\0"s},
      {20506, "t\0\0"s},
      {20505, "e\0\0"s},
  };
}
// These positions count the records of SavedServerTable() from 0, so they have to change when a
// record is put in or taken out before them.
constexpr size_t kServerTextsAt = 7;
constexpr size_t kFieldAt = 8;
constexpr size_t kIndexAt = 12;
// The index id takes 4 bytes, the key field ids 64 and the five numbers after them 10, which puts
// the key count at 78.
constexpr size_t kKeyCountOffset = 78;

// The same table at a directory location, without its field and index.
RawRecords SavedDirLocTable() {
  RawRecords records = SavedServerTable();
  records.resize(kServerTextsAt);
  // The two counts of 1 become 0, to match the field and index left out. The record has 12 bytes,
  // where that of a server table has 14.
  records[0] = {20485,
                "\x07\x01\0\0"
                "\x02\0"
                "\x30\0"
                "\0\0"
                "\0\0"s};
  records.insert(records.end(),
                 {{20537, "u\0\0"s}, {20497, "l\0\0"s}, {20490, "/a\0\0\0"s}, {20491, "b\0\0"s}});
  return records;
}

bool Read(TestDictionary& dictionary, const Bytes& bytes) {
  CSMemoryRecordStream stream(bytes);
  return dictionary.tables.ReadFromStream(stream);
}

Bytes Written(TestDictionary& dictionary, bool only_marked = false) {
  CSBufferRecordStream stream;
  EXPECT_TRUE(dictionary.tables.WriteToStream(stream, only_marked));
  return stream.TakeBytes();
}

TEST(PhysicalStream, ReadsAndWritesAServerTableByteForByte) {
  TestDictionary dictionary;
  ASSERT_TRUE(Read(dictionary, Framed(SavedServerTable())));
  const auto& table = dictionary.Use<PhysDbServerTable>(u"T\u00E4");
  EXPECT_EQ(table.GetID(), 0x107U);
  EXPECT_EQ(table.GetFileType(), 2);
  EXPECT_EQ(table.GetRecordLength(), 0x30);
  EXPECT_EQ(table.GetDriverModuleName(), u"m");
  EXPECT_EQ(table.GetFilePath(), FilePath(u"f", u"r", u"d"));
  EXPECT_EQ(table.GetConnectionTexts().server_name, u"srv");
  EXPECT_EQ(table.GetConnectionTexts().database_name, u"db");
  EXPECT_EQ(table.GetConnectionTexts().user_id, u"u");

  PhysDbField* field = table.FindFieldByID(0x21);
  ASSERT_NE(field, nullptr);
  // The numbers in the record all differ, so a reader that swapped two of them would be noticed.
  EXPECT_EQ(field->GetDescription(),
            (PhysDbFieldDescription{u"n", u"p", DB_TYPE_LONG_STRING, 4, 2, u"", 3, 9, {0x43, 5, 6, 7}}));
  EXPECT_EQ(field->GetHelpText(), u"h");
  ASSERT_NE(table.FindIndexByID(0x22), nullptr);
  EXPECT_EQ(table.GetIndex(0)->GetDescription(),
            (PhysDbIndexDescription{0xFFFF, {field}, u"e", 9, 8, 2, 3, u"i", u"t", 4, 5}));
  // The length comes from the record, and is not worked out from the one key field, which has 4
  // bytes.
  EXPECT_EQ(table.GetIndex(0)->GetKeyLength(), 9);

  EXPECT_EQ(Written(dictionary), Framed(SavedServerTable()));
}

TEST(PhysicalStream, ReadsAndWritesALocationByteForByte) {
  TestDictionary dictionary;
  ASSERT_TRUE(Read(dictionary, Framed(SavedDirLocTable())));
  const auto& table = dictionary.Use<PhysDbDirLocTable>(u"T\u00E4");
  EXPECT_EQ(table.GetSessionInfo()->user_id, u"u");
  EXPECT_EQ(table.GetLocationText(), u"l");
  // The saved text /a is split into the directory / and the name a, while b is the relative
  // directory from a record of its own.
  EXPECT_EQ(table.GetLocationPath(), FilePath(u"a", u"b", u"/"));
  EXPECT_EQ(Written(dictionary), Framed(SavedDirLocTable()));
}

TEST(PhysicalStream, EveryKindComesBackLoadedAndWithoutASecret) {
  TestDictionary source;
  ASSERT_TRUE(source.Load(AllKindsOfTable()));
  // Server texts are saved with one byte for each character, so a plain search of the bytes would
  // find the password if it were written.
  source.Use<PhysDbServerTable>(u"Server").UpdateFromServerRecord(
      {.database_name = u"shop", .password = u"secret"});
  // A directory with more characters than one byte can count has to come back whole.
  source.Use(u"File").SetDirectory(CString(300, u'x'));
  const Bytes saved = Written(source);
  EXPECT_EQ(AsChars(saved).find("secret"), std::string_view::npos);

  TestDictionary copy;
  ASSERT_TRUE(Read(copy, saved));
  ASSERT_EQ(copy.tables.GetTableCount(), 4U);
  for (const auto& table : source.tables) {
    const PhysDbTable& read = copy.Use(table->GetName());
    EXPECT_EQ(read.GetKind(), table->GetKind());
    EXPECT_EQ(read.GetFilePath(), table->GetFilePath());
    // The copy never had dictionary rows, so its fields and indexes can come from the stream
    // alone.
    EXPECT_EQ(read.GetIndex(1)->GetKeyExpression(), u"Name, City");
  }
  EXPECT_EQ(copy.Use<PhysDbDictLocTable>(u"DictLoc").GetLocationPath(),
            FilePath(u"file.ddf", u"..\\data\\", u"D:\\data\\"));
  EXPECT_EQ(Written(copy), saved);
}

TEST(PhysicalStream, RefusesRecordsThatAreMissingOrShort) {
  const auto reads = [](const RawRecords& records) {
    TestDictionary dictionary;
    return Read(dictionary, Framed(records));
  };
  for (const RawRecords& whole : {SavedServerTable(), SavedDirLocTable()}) {
    // Starts at 1, so the record that opens the table stays in place and each of the others is
    // missing once.
    for (size_t i = 1; i < whole.size(); ++i) {
      RawRecords records = whole;
      records.erase(records.begin() + i);
      EXPECT_FALSE(reads(records)) << "without record " << i;
    }
  }
  // Each size is one byte too few. The table record needs 12 of its 14 bytes, and the server
  // texts, field and index need all of their 10, 22 and 84.
  const std::pair<size_t, size_t> cuts[] = {{0, 11}, {kServerTextsAt, 9}, {kFieldAt, 21}, {kIndexAt, 83}};
  for (const auto& [position, size] : cuts) {
    RawRecords records = SavedServerTable();
    records[position].data.resize(size);
    EXPECT_FALSE(reads(records)) << "with record " << position << " cut";
  }
  RawRecords records = SavedServerTable();
  // One more than the 16 ids that the record has room for.
  records[kIndexAt].data[kKeyCountOffset] = 17;
  EXPECT_FALSE(reads(records));
}

TEST(PhysicalStream, ToleratesWhatOtherWritersLeaveOut) {
  RawRecords records = SavedServerTable();
  records[0].data.resize(12);
  // An empty record is accepted and means no logon at all, whereas one cut within its texts is
  // refused.
  records[kServerTextsAt].data.clear();
  records[kFieldAt + 1].data = "unended";
  records[kIndexAt].data[4] = 0x55;  // a key field that the table lacks
  records.push_back({20512, "a view"});
  TestDictionary dictionary;
  ASSERT_TRUE(Read(dictionary, Framed(records)));

  const auto& table = dictionary.Use<PhysDbServerTable>(u"T\u00E4");
  EXPECT_EQ(table.GetLogon(), nullptr);
  EXPECT_EQ(table.MakeFullPath(), u".T\u00E4");
  EXPECT_EQ(table.GetField(0)->GetName(), u"unended");
  EXPECT_EQ(table.GetIndex(0)->GetKeyFieldCount(), 0U);
  // Saved again, the missing logon becomes four empty texts and not an empty record.
  EXPECT_NE(AsChars(Written(dictionary)).find(AsChars(Framed({{20493, "\0\0\0\0"s}}))),
            std::string_view::npos);
}

TEST(PhysicalStream, SavesWhatItCanOfATable) {
  kit::TablePlan wide{u"Wide", kit::InFile(u"wide.dbf"), {{u"Memo", DB_TYPE_LONG_STRING, 1}}, {{}}};
  for (int i = 0; i < 17; ++i) {
    wide.columns.push_back({IntegerText(i)});
    // The index gets 17 key columns, one more than its record can hold, so the last is lost in
    // saving.
    wide.indexes[0].columns.push_back(IntegerText(i));
  }
  kit::DictionaryRows rows = kit::DictionaryBuilder()
                                 .AddTable(wide)
                                 .AddTable({u"Broken", kit::InFile(u"b.dbf"), {{u"A"}, {u"B"}}})
                                 .Rows();
  // The last description belongs to Broken, whose fields can no longer be loaded. It is still
  // saved, without them, and does not stop the others.
  rows.field_descriptions.pop_back();
  TestDictionary source;
  ASSERT_TRUE(source.Load(rows));

  TestDictionary copy;
  ASSERT_TRUE(Read(copy, Written(source)));
  EXPECT_EQ(copy.Use(u"Wide").GetIndex(0)->GetKeyFieldCount(), 16U);
  // Loading the row made 5 out of 1. Reading the saved table must not add another 4 and make it 9.
  EXPECT_EQ(copy.Use(u"Wide").GetField(0)->GetDescription().byte_size, 5) << "a memo field grows only once";
  EXPECT_EQ(copy.Use(u"Broken").GetFieldCount(), 0U);

  // A mark on a single field is enough for its table to be saved. Broken has none and is left out.
  source.Use(u"Wide").GetField(3)->SetMark(1);
  TestDictionary marked;
  ASSERT_TRUE(Read(marked, Written(source, true)));
  EXPECT_EQ(marked.tables.GetTableCount(), 1U);
}

}  // namespace
}  // namespace dictdriver
