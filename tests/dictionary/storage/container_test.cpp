/*
 * Builds dictionary containers in memory, damages or reorders them, writes them to a temporary
 * folder and checks whether they unpack into tables that open. Open writes the bytes, and OpenFile
 * replaces the shared storage, unpacks the file, opens the header, physical and view tables and
 * reads the formulas and security entries. The storage stays after a failure, so a test can still
 * ask it for its fault or its last read. Both a new open and TearDown check that the previous
 * storage took its temporary files with it.
 */
#include "dictionary/storage/container.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictionary/storage/dictionary_storage.h"
#include "dictionary/storage/xbase_module.h"
#include "platform/contracts/implode.h"
#include "platform/contracts/xbase.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/temporary_files.h"
#include "tests/kit/dictionary_builder.h"
#include "tests/kit/faulty_file_system.h"
#include "tests/kit/hidden_file.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/temporary_directory.h"
#include "tolib/compression.h"
#include "tolib/file_record_stream.h"

namespace dictdriver {
namespace {

using enum TableFileKind;
using enum TableId;
using kit::ContainerImage;
using kit::DictionaryBuilder;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

constexpr size_t kDbfRecordCountOffset = 4;
// Holds the page number of the first tag's header, so the value read here is multiplied by
// kMdxPageSize to get a byte offset.
constexpr size_t kMdxFirstTagOffset = 544;
constexpr size_t kMdxPageSize = 512;

// The Id column comes before the extra ones, so Shop(300) has 301 fields and Column0 is the second
// of them.
DictionaryBuilder Shop(int extra_columns = 0) {
  kit::TablePlan orders{u"Orders", kit::InFile(u"orders.dbf"), {{u"Id", DB_TYPE_INT32}}};
  for (int i = 0; i < extra_columns; ++i) orders.columns.push_back({u"Column" + IntegerText(i)});
  return DictionaryBuilder().AddTable(orders).AddFormula({u"Twice", u"{Orders.Id} * 2"});
}

// Makes the root of the first tag a branch whose only child is itself.
void TieIndexInACycle(Bytes& index) {
  const size_t tag_header = LoadLittle<uint32_t>(index, kMdxFirstTagOffset) * kMdxPageSize;
  const auto root_page = LoadLittle<uint32_t>(index, tag_header);
  // A count of zero keys still leaves one child pointer, the one at offset 8. With the root at
  // page 4, the writes go to bytes 2048 and 2056, and a reader that follows the pointer comes back
  // to page 4 for ever unless it notices.
  StoreLittle<uint32_t>(index, root_page * kMdxPageSize, 0);
  StoreLittle<uint32_t>(index, root_page * kMdxPageSize + 8, root_page);
}

// The header table followed by `blanks` more bytes, which it ignores, in records that expand to `per_record`.
Bytes WithBlanksAfterHeader(size_t blanks, size_t per_record) {
  // The header is compressed by hand so that the blanks become further records of the same stream.
  // The other streams follow from an image without the header, or it would be there twice.
  // per_record must be above zero, since otherwise `left` would never fall.
  ContainerImage image = Shop().Image();
  const DictionaryStreamId stream = StreamIdOf({kHeader, kData});
  CSBufferRecordStream container;
  CSMemoryFile header(image.File(kHeader, kData));
  EXPECT_TRUE(CompressFileToRecords(container, stream, header));
  for (size_t left = blanks, piece = 0; left > 0; left -= piece) {
    // The last piece may be shorter: 10 blanks at 4 per record give records of 4, 4 and 2.
    piece = std::min(left, per_record);
    EXPECT_TRUE(CompressBufferToRecord(container, stream, Bytes(piece, ' ')));
  }
  Bytes bytes = container.TakeBytes();
  AppendBytes(bytes, image.Omit(kHeader, kData).ToBytes());
  return bytes;
}

uint64_t BytesInTemporaryFiles() {
  uint64_t total = 0;
  for (const CString& name : kit::TemporaryFilesInUse()) {
    const auto status =
        platform::GetFileSystem().Status(platform::JoinPath(platform::TemporaryFolder(), name));
    // A file that vanishes between the listing and the look counts as empty.
    total += status ? status->size : 0;
  }
  return total;
}

class ContainerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The storage must go before the check, because its destructor is what removes the table
    // files. The modules are unloaded last, so the next test loads them anew.
    storage_.reset();
    EXPECT_THAT(kit::TemporaryFilesInUse(), IsEmpty());
    UnloadXBaseModule();
    UnloadCompressionLibrary();
  }

  // Goes as far as a load does before it builds the model.
  bool Open(ByteView container) { return OpenFile(folder_.Write(u"shop.dc5", container)); }
  bool Open(const ContainerImage& image) { return Open(image.ToBytes()); }
  bool OpenFile(TextView path) {
    // The old storage is destroyed before the new one is made, so whatever the check below finds
    // was left by the previous open and not by this one.
    storage_.reset();
    EXPECT_THAT(kit::TemporaryFilesInUse(), IsEmpty());
    storage_ = std::make_unique<DictionaryStorage>();
    tables().SetTablesWithoutFiles(false);
    if (!storage_->Unpack(path)) return false;
    const CString& base = storage_->GetTempBaseName();
    // The chain stops at the first failure, so the tables after it stay unopened. The two reads at
    // its end make a bad formula or security text fail the open too, not just a bad table file.
    return tables().OpenHeaderTable(base) && tables().OpenPhysicalPartTables(base) &&
           tables().OpenViewPartTables(base) && tables().GetFormulasTable().ReadAll() &&
           tables().GetSecurityTable().ReadAll();
  }

  // Needs a storage, so a test must have called Open or set storage_ itself first.
  DictionaryTableSet& tables() { return storage_->GetTables(); }
  // Throws if the table can't be read, so call it after an open that succeeded.
  std::vector<SecurityRecord> SecurityEntries() { return tables().GetSecurityTable().ReadAll().value(); }

  kit::TemporaryDirectory folder_;
  kit::CapturedMessages messages_;
  std::unique_ptr<DictionaryStorage> storage_;
};

TEST_F(ContainerTest, ReadsShuffledRowsFromFilesOfSeveralChunks) {
  ContainerImage image = Shop(300).ShuffleRows().Image();
  // Guards the premise of the test: with fewer columns the file could fit into one chunk, and the
  // joining of chunks would go untested.
  ASSERT_GT(image.File(kFieldDescriptions, kData).size(), 3 * kCompressionChunkSize);
  ASSERT_TRUE(Open(image));

  const PhysicalTableRecord table = tables().GetPhysicalTablesTable().First().value();
  const std::vector<MemberRecord> fields =
      tables().GetPhysicalTableFieldsTable().ReadGroup(table.id, table.field_count);
  ASSERT_EQ(fields.size(), 301U);
  for (int i = 0; i < 300; ++i) {
    // Member 0 is the Id column, hence the shift by one: fields[1] must be Column0 and fields[300]
    // must be Column299. The rows were shuffled in the file, so this order can't come from their
    // position there.
    EXPECT_EQ(tables().GetFieldDescriptionsTable().Find(fields[i + 1].member_id).value().name,
              u"Column" + IntegerText(i));
  }
}

TEST_F(ContainerTest, AFormulaIsNeverCutButASecurityTextIs) {
  // 1535 characters is the longest formula that opens; one more fails below. A security text of
  // the same length opens as well, but comes back with its first 1023 characters.
  const CString longest(1535, u'x');
  ASSERT_TRUE(Open(
      DictionaryBuilder().AddFormula({u"F", longest}).AddSecurityEntry({.formula_text = longest}).Image()));
  EXPECT_EQ(tables().GetFormulasTable().First().value().formula_text, longest);
  EXPECT_THAT(SecurityEntries(), ElementsAre(Field(&SecurityRecord::formula_text, CString(1023, u'x'))));

  EXPECT_FALSE(Open(DictionaryBuilder().AddFormula({u"F", longest + u'x'}).Image()));
  // The open could have failed for another reason, so this pins it to the reading of the formulas.
  EXPECT_TRUE(tables().GetFormulasTable().LastReadFailed());
}

TEST_F(ContainerTest, ItsExpansionStopsAtTheLimit) {
  // The setting counts in units of 1 MiB, so "1" stands for these 1,048,576 bytes.
  constexpr uint64_t kLimit = 1 << 20;
  kit::FakeSettings settings;
  settings.Set(platform::kSystemSection, u"ExpansionLimit", u"1");
  uint64_t most_on_disk = 0;
  // Injects no fault. It uses the callback to sample the disk at each write, which shows a peak
  // that would be gone again once the failed open has cleaned up.
  const kit::FaultyFileSystem disk([&](kit::FileOperation operation, TextView) -> std::optional<FileError> {
    if (operation == kit::FileOperation::kWrite)
      most_on_disk = std::max(most_on_disk, BytesInTemporaryFiles());
    return std::nullopt;
  });

  EXPECT_TRUE(Open(WithBlanksAfterHeader(kLimit / 2, kCompressionChunkSize)));
  // Eight times the limit must fail early: the check on most_on_disk shows that the expansion
  // stopped, rather than being measured after it was all written.
  EXPECT_FALSE(Open(WithBlanksAfterHeader(8 * kLimit, kCompressionChunkSize)));
  EXPECT_LE(most_on_disk, kLimit);
  // Here a single record expands to one byte more than a chunk, which is refused as well.
  EXPECT_FALSE(Open(WithBlanksAfterHeader(kCompressionChunkSize + 1, kCompressionChunkSize + 1)));
  EXPECT_THAT(messages_.lines, IsEmpty());
}

// Running out of budget is damage of the whole file, also in a stream that the reader could do without.
TEST_F(ContainerTest, AStreamPastTheLimitIsNeverDropped) {
  const TableFileId streams[] = {{kSecurity, kIndex},
                                 {kSecurity, kMemo},
                                 {kParameters, kData},
                                 {kParameters, kIndex},
                                 {kPhysicalTableParams, kIndex}};
  for (const TableFileId& stream : streams) {
    SCOPED_TRACE(ToUtf8(MakeTableFileName(u"", stream.table, stream.kind)));
    // The image is built anew for each stream, so one stream at a time is oversized.
    ContainerImage image = Shop().AddSecurityEntry({.id = 5}).Image();
    Bytes& file = image.File(stream.table, stream.kind);
    // Adds 2 MiB of zeros, twice the limit that is set below.
    file.resize(file.size() + (2 << 20), 0);
    // Opening without the limit first shows that the zeros do no harm by themselves, so the
    // failure that follows is due to the budget.
    EXPECT_TRUE(Open(image));
    // Lives until the end of the turn, so the next stream again starts without the limit.
    kit::FakeSettings settings;
    settings.Set(platform::kSystemSection, u"ExpansionLimit", u"1");
    EXPECT_FALSE(Open(image));
  }
}

// What failed decides the fault, however little of the budget was left when it did.
TEST_F(ContainerTest, ItsFaultNamesWhatFailed) {
  const Bytes intact = Shop().ToBytes();
  const Bytes damaged = Shop().Image().Damage(kViews, kData).ToBytes();
  const Bytes large = WithBlanksAfterHeader(kCompressionChunkSize, kCompressionChunkSize);
  kit::FakeSettings settings;
  settings.Set(platform::kSystemSection, u"ExpansionLimit", u"0.01");  // less than a chunk
  struct Case {
    const char* what;
    // Refers to the byte buffers above, which must outlive the cases.
    const Bytes& file;
    TextView hidden_module;
    ContainerFault fault;
  };
  const Case cases[] = {
      {"damaged", damaged, {}, ContainerFault::kDamaged},
      {"too large", large, {}, ContainerFault::kTooLarge},
      {"no compression module", intact, kImplodeModuleName, ContainerFault::kNoCompressionModule},
      {"no xBase module", intact, kXBaseModuleName, ContainerFault::kNoXBaseModule},
  };
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.what);
    // A module that is still loaded would serve the open although its file is hidden, so both are
    // unloaded in each turn.
    UnloadXBaseModule();
    UnloadCompressionLibrary();
    // Stays empty for the first two cases. For the others it brings the module back at the end of
    // the turn.
    std::optional<kit::HiddenFile> hidden;
    if (!tried.hidden_module.empty())
      hidden.emplace(platform::JoinPath(platform::DriverFolder(), tried.hidden_module));
    EXPECT_FALSE(Open(tried.file));
    EXPECT_EQ(storage_->GetFault(), tried.fault);
  }
}

TEST_F(ContainerTest, OnlyTheOptionalStreamsMayBeMissing) {
  for (const TableFileId& file : AllTableFiles()) {
    // Parameter tables may lack any of their files, the security table just its index and memos.
    // The same rule must hold for a stream that is absent and for one that is damaged.
    const bool optional = IsParameterTable(file.table) || (file.table == kSecurity && file.kind != kData);
    SCOPED_TRACE(ToUtf8(MakeTableFileName(u"", file.table, file.kind)));
    EXPECT_EQ(Open(Shop().Image().Omit(file.table, file.kind)), optional);
    EXPECT_EQ(Open(Shop().Image().Damage(file.table, file.kind)), optional);
  }
}

TEST_F(ContainerTest, OnlyAMissingTableIsReported) {
  EXPECT_FALSE(Open(Shop().Image().Omit(kViews, kData)));
  EXPECT_FALSE(OpenFile(folder_.PathOf(u"missing.dc5")));
  // Checked before the next open, since that one does leave a message. A container without the
  // view data, or one that isn't there at all, fails silently.
  EXPECT_THAT(messages_.lines, IsEmpty());
  EXPECT_FALSE(Open(Shop().Image().Omit(kBrowseData, kData)));
  EXPECT_THAT(messages_.lines, ElementsAre(testing::HasSubstr("28827")));
}

TEST_F(ContainerTest, StreamsAreReadInTheirOrderAndTheRestIsIgnored) {
  ContainerImage swapped = Shop().Image();
  // Both streams are intact and present, so their order alone makes this open fail.
  std::swap(swapped.Streams()[1], swapped.Streams()[2]);
  EXPECT_FALSE(Open(swapped));

  ContainerImage longer = Shop().Image();
  // A second copy of the first stream stands after the last one that is expected, and isn't looked
  // at.
  longer.Streams().push_back(longer.Streams().front());
  EXPECT_TRUE(Open(longer));
}

TEST_F(ContainerTest, SecurityEntriesSurviveTheLossOfTheirIndexOrMemos) {
  const DictionaryBuilder secured = Shop().AddSecurityEntry({.id = 5}).Secure();
  // Secure() contributes the entry of type 3 that has a text, and it comes before the one with id
  // 5.
  const auto entries_with_text = [](const CString& text) {
    return ElementsAre(
        testing::AllOf(Field(&SecurityRecord::type, 3), Field(&SecurityRecord::formula_text, text)),
        Field(&SecurityRecord::id, 5));
  };
  ASSERT_TRUE(Open(secured.Image().Omit(kSecurity, kIndex)));
  EXPECT_THAT(SecurityEntries(), entries_with_text(u"True"));
  // Without the memos the entries remain but their texts are empty. A damaged index is treated
  // like a missing one.
  ASSERT_TRUE(Open(secured.Image().Damage(kSecurity, kIndex).Omit(kSecurity, kMemo)));
  EXPECT_THAT(SecurityEntries(), entries_with_text(u""));

  // Damaged data isn't taken for an absent table, even when index and memos are gone too.
  EXPECT_FALSE(Open(secured.Image().Damage(kSecurity, kData).Omit(kSecurity, kIndex).Omit(kSecurity, kMemo)));
}

TEST_F(ContainerTest, ASecurityTableThatIsNotThereBecomesAnEmptyOne) {
  ASSERT_TRUE(Open(Shop().Image()));
  // The count of a normal open, which the opens with a replaced security table must match.
  const size_t file_count = kit::TemporaryFilesInUse().size();

  ContainerImage image = Shop().Image().Omit(kSecurity, kIndex).Omit(kSecurity, kMemo);
  // The stream itself expands well, but its four bytes are no table. That is what sets it apart
  // from a damaged stream, which fails the open.
  image.File(kSecurity, kData) = {'n', 'o', 'n', 'e'};
  ASSERT_TRUE(Open(image));
  EXPECT_THAT(SecurityEntries(), IsEmpty());
  ASSERT_TRUE(Open(image.Omit(kSecurity, kData)));
  EXPECT_THAT(SecurityEntries(), IsEmpty());
  EXPECT_EQ(kit::TemporaryFilesInUse().size(), file_count) << "a working file is left";
}

TEST_F(ContainerTest, DamagedFilesFailTheOpen) {
  // These change the contents of the files before they are compressed, so the container is sound
  // and the fault shows up when the tables are opened or read. The index cut to 600 bytes still
  // has its first tag entry at 544, but ends within its second page of 512 bytes.
  const std::pair<const char*, std::function<void(ContainerImage&)>> damages[] = {
      {"a count that lies",
       [](auto& image) {
         StoreLittle<uint32_t>(image.File(kFields, kData), kDbfRecordCountOffset, 0xFFFFFFF0);
       }},
      {"a table cut short", [](auto& image) { image.File(kViews, kData).resize(400); }},
      {"an index with a cycle", [](auto& image) { TieIndexInACycle(image.File(kTableFields, kIndex)); }},
      {"an index cut short", [](auto& image) { image.File(kTables, kIndex).resize(600); }},
      {"a formula beyond its file", [](auto& image) { image.File(kFormulas, kMemo).resize(512); }},
      {"a security text beyond its file", [](auto& image) { image.File(kSecurity, kMemo).resize(512); }},
  };
  for (const auto& [name, damage] : damages) {
    // Secure() supplies a security entry with a text, which the last case needs to have something
    // to lose.
    ContainerImage image = Shop().Secure().Image();
    damage(image);
    EXPECT_FALSE(Open(image)) << name;
  }
}

TEST_F(ContainerTest, AContainerCutAnywhereFailsTheOpen) {
  const Bytes whole = Shop().ToBytes();
  // Starts with an empty file and samples the lengths in steps of 211, since trying each one would
  // take an open apiece.
  for (size_t size = 0; size < whole.size(); size += 211)
    EXPECT_FALSE(Open(ByteView(whole).first(size))) << size;
  // The steps can miss the hardest case, where just the last byte is gone.
  EXPECT_FALSE(Open(ByteView(whole).first(whole.size() - 1)));
}

TEST_F(ContainerTest, NoFileFaultLosesTheSecurityEntriesOrLeavesAFile) {
  // Written before any fault is in place. The index is left out so that the open has to manage
  // without it while faults strike.
  const CString path = folder_.Write(u"shop.dc5", Shop().Secure().Image().Omit(kSecurity, kIndex).ToBytes());
  for (const auto operation : {kit::FileOperation::kOpen, kit::FileOperation::kWrite}) {
    // Turn n makes the operation with index n fail. In turn 2 `left` goes 2, 1, 0, the third call
    // fails and `left` becomes -1, so another turn follows. Once a turn has fewer calls than that,
    // no fault strikes, `left` stays at zero or above and the loop ends.
    for (int turn = 0, left = -1; left < 0; ++turn) {
      left = turn;
      const kit::FaultyFileSystem faulty([&](kit::FileOperation asked, TextView) -> std::optional<FileError> {
        // The kind is compared first, so operations of the other kinds don't count down.
        if (asked == operation && left-- == 0) return FileError::kDiskFull;
        return std::nullopt;
      });
      // An open may fail under a fault, but if it succeeds the entry must be there. Files left by
      // a turn are found at the start of the next open or in TearDown.
      if (OpenFile(path)) {
        EXPECT_EQ(SecurityEntries().size(), 1U) << turn;
      }
    }
  }
}

TEST_F(ContainerTest, ClosingRemovesEveryTableFileThatIsThereAndAsksForNoOther) {
  ASSERT_TRUE(Open(Shop().Image()));
  // The files are closed first so that the index files can be deleted behind the storage's back.
  tables().CloseTables();
  for (const TableFileId& file : AllTableFiles()) {
    if (file.kind == kIndex)
      DeleteTemporaryFile(MakeTableFileName(storage_->GetTempBaseName(), file.table, kIndex));
  }
  std::vector<CString> missing_removed;
  size_t removed = 0;
  const kit::FaultyFileSystem disk(
      [&](kit::FileOperation operation, TextView path) -> std::optional<FileError> {
        if (operation != kit::FileOperation::kRemove) return std::nullopt;
        ++removed;
        // Runs before the removal is passed on, so a file without a status here was already gone
        // when its removal was asked for.
        if (!platform::GetFileSystem().Status(path)) missing_removed.emplace_back(path);
        return std::nullopt;
      });
  storage_.reset();
  EXPECT_THAT(kit::TemporaryFilesInUse(), IsEmpty());
  EXPECT_THAT(missing_removed, IsEmpty());
  // Without this the test would also pass if no removal went through the file system.
  EXPECT_GT(removed, 0U);
}

TEST_F(ContainerTest, FieldTablesAreParsedOnceAndOpenAllOrNone) {
  ASSERT_TRUE(Open(Shop().Image()));
  tables().CloseTables();
  // With the files gone, whatever the scopes below read must come from what the first open parsed.
  for (const TableFileId& file : AllTableFiles()) {
    DeleteTemporaryFile(MakeTableFileName(storage_->GetTempBaseName(), file.table, file.kind));
  }
  {
    const FieldTablesScope outer(tables());
    // The inner scope ends with this statement. The read after it shows that its end doesn't close
    // the tables that the outer scope holds open.
    EXPECT_TRUE(FieldTablesScope(tables()).IsOpen());
    EXPECT_TRUE(tables().GetFieldsTable().First());
  }
  EXPECT_FALSE(tables().GetFieldsTable().First());

  // A new path makes the earlier contents useless, so this table can't open, and the field tables
  // that could have opened must not stay open.
  tables().GetTable(kIndexes).SetPath(TableFile::kData, folder_.PathOf(u"missing.dbf"));
  EXPECT_FALSE(tables().OpenFieldTables());
  EXPECT_FALSE(tables().GetTable(kTableFields).IsOpen());
}

TEST_F(ContainerTest, TablesWithoutFilesNeedOnlyTheDataStreamsAndHaveNoHeader) {
  ContainerImage image = Shop().Image();
  std::erase_if(image.Streams(), [](const auto& stream) { return stream.id.kind != kData; });
  // Made here and not through OpenFile, which would call SetTablesWithoutFiles(false) and so ask
  // for the index and memo files too.
  storage_ = std::make_unique<DictionaryStorage>();
  ASSERT_TRUE(storage_->Unpack(folder_.Write(u"shop.dct", image.ToBytes())));
  EXPECT_TRUE(tables().OpenViewPartTables(storage_->GetTempBaseName()));
  EXPECT_FALSE(tables().OpenHeaderTable(storage_->GetTempBaseName()));
}

}  // namespace
}  // namespace dictdriver
