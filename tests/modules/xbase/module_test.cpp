/*
 * Drives the xBase module through its exported functions, as a caller that knows only their names
 * would. The fixture creates a table with a memo file and an index of two tags, inserts rows, and
 * reads them back through handles into a bound Row. Further tests patch single bytes at known
 * offsets to see which damage is refused, or let other programs read the files. Create must come
 * before Open, and Patch works on files that have been closed.
 */
#include "platform/module.h"

#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/contracts/xbase.h"
#include "tests/kit/faulty_file_system.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using enum XBaseResult;
using enum XBaseReadMode;

// Looks the function up in the fixture's module_, so it works only inside the fixture and its
// tests.
#define XDB(name) module_.Find<XDB##name##Function>("XDB" #name)

// Serves both as the target of a read and as the search key; the bindings below address it by
// offset.
struct Row {
  uint32_t id;
  uint16_t line;
  uint16_t absent;
  uint32_t note;
  char name[8];
};

constexpr XBaseFieldDescriptor kFields[] = {
    {u"Id", 'N', 8}, {u"Line", 'N', 8}, {u"Name", 'C', 8}, {u"Note", 'M', 10}};
constexpr const XBaseFieldDescriptor* kFieldList[] = {&kFields[0], &kFields[1], &kFields[2], &kFields[3]};
// The keys are the first two fields, 8 + 8 = 16 bytes, and the first field alone, so both tags can
// use the start of the one field list.
constexpr XBaseTagDescriptor kTags[] = {{u"Lines", 16, 2, kFieldList}, {u"Ids", 8, 1, kFieldList}};
constexpr const XBaseTagDescriptor* kTagList[] = {&kTags[0], &kTags[1]};

// Not in the order of the file, which must not matter.
constexpr XBaseBindingEntry kEntries[] = {{u"name", DB_TYPE_STRING, 0, offsetof(Row, name), 8, 'C', 8},
                                          {u"id", DB_TYPE_UINT32, 1, offsetof(Row, id), 8, 'N', 4},
                                          {u"line", DB_TYPE_UINT16, 2, offsetof(Row, line), 8, 'N', 2},
                                          {u"absent", DB_TYPE_UINT16, 3, offsetof(Row, absent), 8, 'N', 2},
                                          {u"note", DB_TYPE_STRING, 4, offsetof(Row, note), 10, 'M', 4}};
// The null entry ends the list.
constexpr const XBaseBindingEntry* kBinding[] = {&kEntries[0], &kEntries[1], &kEntries[2],
                                                 &kEntries[3], &kEntries[4], nullptr};
constexpr XBaseKeyBindingEntry kKeyEntries[] = {{u"Id", DB_TYPE_UINT32, 8, offsetof(Row, id)},
                                                {u"Line", DB_TYPE_UINT16, 8, offsetof(Row, line)}};
constexpr const XBaseKeyBindingEntry* kKeyList[] = {&kKeyEntries[0], &kKeyEntries[1]};
constexpr XBaseKeyBinding kKey{2, kKeyList};

// Where things lie in the files of this table.
constexpr size_t kFirstRecord = 161;
// The deletion mark and the fields: 1 + 8 + 8 + 8 + 10.
constexpr size_t kRecordLength = 35;
constexpr size_t kFirstTagHeader = 2048;
constexpr size_t kFirstLeaf = 3072;
// A record number of 4 bytes and the 16 bytes of a key in Lines.
constexpr size_t kItemLength = 20;

class XBase : public testing::Test {
 protected:
  // module_ is a member and so already loaded here; it is still loaded when the destructor's body
  // runs.
  XBase() { XDB(InitXbase)(0); }
  ~XBase() override { XDB(TermXbase)(0); }

  std::string Path(const char* extension) const { return folder_.path() / ("t"s + extension); }
  XBaseResult Create() {
    return XDB(CreateTableNIndex)(Path(".dbf").c_str(), 4, kFieldList, 0, 2, kTagList, 1);
  }
  // Takes no tag handle, so tag_ keeps its old value, which is stale from then on.
  XBaseResult Close() { return XDB(CloseDataFile)(&data_, &index_, &memo_, nullptr, 0); }
  XBaseResult Open() {
    return XDB(OpenForWriteAndRead)(Path(".dbf").c_str(), Path(".dbt").c_str(), 0, "lines", &data_, &memo_,
                                    &index_, &tag_, 0, 0);
  }

  void Insert(double id, double line, const std::string& name, const std::string& note = "") {
    const void* values[] = {&id, &line, name.c_str(), note.c_str()};
    // The fields are put one by one into the pending record, which the insertion below then stores
    // along with its keys.
    for (uint32_t i = 0; i < 4; ++i)
      ASSERT_EQ(XDB(PutFieldData)(data_, memo_, values[i], kFields[i].type, i, 0, 0), kOk);
    ASSERT_EQ(XDB(InsertRecordAndTagsForQXR)(data_, 0, nullptr, 0, &tag_, 1), kOk);
  }

  void WriteSample() {
    ASSERT_EQ(Create(), kOk);
    ASSERT_EQ(Open(), kOk);
    // Inserted in the order d, b, c, a, while the names follow the order of id and line. The note
    // is longer than a memo block, and 70000 is too large for the row's 16-bit line.
    Insert(10, 2, "d", std::string(1500, 'n'));
    Insert(9, 70000, "b");
    Insert(10, 1, "c");
    Insert(2, 1, "a");
    ASSERT_EQ(Close(), kOk);
  }

  // The row's name, or "end".
  std::string Read(XBaseReadMode mode, bool from_start = false) {
    uint16_t flag = 0;
    uint16_t found = 0;
    // A nonzero start shows whether the read clears a column that the table does not have.
    row_ = {.absent = 1};
    EXPECT_EQ(XDB(ReadOrSearchRecordByKey)(&data_, &tag_, &key_, 0, mode, &kKey, &flag, &row_, kBinding, 0,
                                           nullptr, &found, from_start),
              kOk);
    return flag && found ? row_.name : "end";
  }

  std::string Seek(XBaseReadMode mode, uint32_t id, uint16_t line) {
    // The read also writes the key that it found back into key_.
    key_ = {id, line};
    return Read(mode);
  }

  std::string ReadAll(XBaseReadMode mode = kNextInTag) {
    std::string names;
    for (std::string name = Read(mode, true); name != "end"; name = Read(mode)) names += name;
    return names;
  }

  void Patch(const char* extension, size_t offset, uint8_t value) {
    // The at() below throws for an offset beyond the file, so a patch cannot miss silently.
    Bytes bytes = platform::ReadWholeFile(FromUtf8(Path(extension)));
    bytes.at(offset) = value;
    platform::WriteWholeFile(FromUtf8(Path(extension)), bytes);
  }

  const platform::Module module_ = platform::Module::Load(kXBaseModuleName);
  const kit::TemporaryDirectory folder_;
  XBaseHandle data_ = kNoXBaseHandle;
  XBaseHandle memo_ = kNoXBaseHandle;
  XBaseHandle index_ = kNoXBaseHandle;
  XBaseHandle tag_ = kNoXBaseHandle;
  Row key_{};
  Row row_{};
};

TEST_F(XBase, ReadsAndSeeksWithOrWithoutItsIndex) {
  WriteSample();
  // The second round starts with an emptied index file and must give the same answers.
  for (int round = 0; round < 2; ++round, std::filesystem::resize_file(Path(".mdx"), 0)) {
    ASSERT_EQ(Open(), kOk);
    EXPECT_EQ(ReadAll(), "abcd");
    EXPECT_EQ(ReadAll(kNextInFile), "dbca");
    EXPECT_EQ(Seek(kEqual, 9, 1), "end");
    EXPECT_EQ(Seek(kAtOrAfter, 10, 3), "end");
    EXPECT_EQ(Seek(kAtOrAfter, 3, 0), "b");
    // The seek for 3 stopped at 9, whose line of 70000 is held at the largest 16-bit value.
    EXPECT_EQ(std::tuple(key_.id, row_.line, row_.absent), std::tuple(9, UINT16_MAX, 0));
    EXPECT_EQ(Seek(kEqual, 10, 1), "c");
    EXPECT_EQ(Read(kNextInTag), "d");
    char* note = nullptr;
    ASSERT_EQ(XDB(FetchPersistentMemoField)(memo_, row_.note, &note, 0), kOk);
    EXPECT_EQ(note, std::string(1500, 'n'));
    EXPECT_EQ(XDB(FetchPersistentMemoField)(memo_, 99, &note, 0), kDamagedMemo);
    EXPECT_EQ(Close(), kOk);
    // Closing the index has already ended its tag.
    EXPECT_EQ(XDB(CloseTag)(tag_), kBadHandle);
  }
}

TEST_F(XBase, TakesItsOrderFromTheTreeAndSkipsDeletedRecords) {
  WriteSample();
  // The leaf lists a, b, c, d as records 4, 2, 3, 1. Swapping the first and last record numbers
  // gives 1, 2, 3, 4, or d, b, c, a, and b is then marked deleted.
  Patch(".mdx", kFirstLeaf + 8, 1);
  Patch(".mdx", kFirstLeaf + 8 + 3 * kItemLength, 4);
  Patch(".dbf", kFirstRecord + kRecordLength, '*');
  ASSERT_EQ(Open(), kOk);
  EXPECT_EQ(ReadAll(), "dca");
  // The item with this key now points to d, yet the seek finds a, so the rows' own values decide.
  EXPECT_EQ(Seek(kEqual, 2, 1), "a");
  EXPECT_EQ(Seek(kAtOrAfter, 10, 1), "d");
}

TEST_F(XBase, EachTagKeepsItsPlaceWhileRecordsAreInserted) {
  WriteSample();
  ASSERT_EQ(Open(), kOk);
  EXPECT_EQ(Seek(kAtOrAfter, 9, 0), "b");
  const XBaseHandle first_tag = tag_;
  ASSERT_EQ(XDB(OpenTag)("IDS", index_, &tag_, 1), kOk);
  Insert(1, 1, "0");
  // Ids sorts by id alone; d and c share 10 and follow in the order of their records.
  EXPECT_EQ(ReadAll(), "0abdc");
  tag_ = first_tag;
  // The first tag still stands on b, despite the insertion and the reading through the other tag.
  EXPECT_EQ(Read(kNextInTag), "c");
  EXPECT_EQ(XDB(PutFieldData)(data_, memo_, "too long a name", 'C', 2, 0, 0), kValueDoesNotFit);
}

TEST_F(XBase, RefusesDamagedFiles) {
  const std::tuple<const char*, const char*, size_t, uint8_t, XBaseResult> cases[] = {
      {"more records than bytes", ".dbf", 4, 5, kDamagedTable},
      {"fewer records than the index lists", ".dbf", 4, 3, kDamagedIndex},
      {"columns wider than the record", ".dbf", 10, 20, kDamagedTable},
      {"a root beyond the file", ".mdx", kFirstTagHeader + 2, 1, kDamagedIndex},
      {"more keys than a block holds", ".mdx", kFirstLeaf, 200, kDamagedIndex},
      {"a record listed twice", ".mdx", kFirstLeaf + 8, 1, kDamagedIndex},
  };
  for (const auto& [what, extension, offset, value, expected] : cases) {
    // Writes fresh files each time, so the cases do not add up.
    WriteSample();
    Patch(extension, offset, value);
    EXPECT_EQ(Open(), expected) << what;
  }
  ASSERT_EQ(Create(), kOk);
  // The number of the leaf's own block, 3072 / 512 = 6. Following it would never reach the bottom
  // of the tree.
  Patch(".mdx", kFirstLeaf + 8, kFirstLeaf / 512);
  EXPECT_EQ(Open(), kDamagedIndex) << "a block that is its own child";
}

TEST_F(XBase, AFullDiskLeavesNoHalfMadeTable) {
  const kit::FaultyFileSystem full(
      kit::FaultyFileSystem::FailAfter(kit::FileOperation::kWrite, 2, FileError::kDiskFull));
  EXPECT_EQ(Create(), kCannotWrite);
  // The files begun before the failing write must be removed again.
  EXPECT_THAT(folder_.Contents(), ElementsAre());
}

std::string OutputOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  // The int tells the end of the output from a byte of value 255.
  for (int c = 0; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

TEST_F(XBase, WritesALargeTableThatOtherProgramsRead) {
  constexpr int kRows = 5000;
  ASSERT_EQ(Create(), kOk);
  ASSERT_EQ(Open(), kOk);
  std::string rows;
  std::string record_numbers;
  // Counting down makes the order of the keys the reverse of the order of the records.
  for (int id = kRows; id >= 1; --id) {
    const std::string text = std::to_string(id);
    Insert(id, 1, text, "note " + text);
    rows += text + ":1:" + text + ":note " + text + "\n";
    // Id 1 is record 5000 and id 5000 is record 1, so the record numbers in key order are the ids
    // in the order of insertion.
    record_numbers += text + "\n";
  }
  ASSERT_EQ(Close(), kOk);
  EXPECT_TRUE(OutputOf("dbf_dump " + Path(".dbf")) == rows);
  EXPECT_TRUE(OutputOf("index_dump --tag IDS " + Path(".mdx") + " | LC_ALL=C sed 's/.* //'") ==
              record_numbers);
  // The row with id 4321 was inserted as record 5001 - 4321 = 680.
  EXPECT_EQ(OutputOf("index_dump --tag LINES " + Path(".mdx") + " | sed -n '4321p'"),
            "    4321       1 680\n");
  ASSERT_EQ(Open(), kOk);
  EXPECT_EQ(Seek(kEqual, 4321, 1), "4321");
}

}  // namespace
}  // namespace dictdriver
