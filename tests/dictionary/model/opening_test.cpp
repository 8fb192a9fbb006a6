/*
 * Covers how a dictionary is opened by path: when two opens share one model, which files are
 * refused and with what reason, and how much a model may cost to build. The open list finds a
 * dictionary again while someone holds a reference, so many tests depend on which references are
 * still alive. The cost tests set ExpansionLimit and repeat rows that point at one shared record,
 * so that a small file asks for a large model. Each pairs a count that passes with one that does
 * not.
 */
#include <filesystem>
#include <functional>
#include <utility>

#include "dictionary/model/formula_field_manager.h"
#include "dictionary/model/process_settings.h"
#include "dictionary/model/scoped_open.h"
#include "dictionary/model/view.h"
#include "modules/xbase/format/dbf.h"
#include "tests/dictionary/model/model_fixture.h"
#include "tests/kit/costly_models.h"
#include "tests/kit/forwarding_file_system.h"
#include "tests/kit/republication.h"

namespace dictdriver {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using OpeningTest = ModelTest;

TEST_F(OpeningTest, SharesADictionaryUntilItsLastReferenceGoes) {
  const CString path = folder_.Write(u"shop.dc5", Shop().ToBytes());
  RefPtr<Dictionary> first = OpenDictionaryByPath(path, u"en");
  ASSERT_TRUE(first);

  // No file has this spelling, so the name is matched without regard to case and leads to the open
  // dictionary. The language of the second call has no effect.
  RefPtr<Dictionary> second = OpenDictionaryByPath(folder_.PathOf(u"SHOP.dc5"), u"de");
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->GetLanguage(), u"en");

  // 65,536 references less the one popped, and the one in `second`, make exactly 0x10000 once
  // `first` is gone. A 16-bit count would stand at 0 there and end a dictionary that is still
  // held.
  std::vector<RefPtr<Dictionary>> many(0x10000, first);
  many.pop_back();
  first = nullptr;
  EXPECT_EQ(GetOpenDictionary(0), second.get());
  many.clear();
  second = nullptr;
  EXPECT_EQ(GetOpenDictionaryCount(), 0u);
}

TEST_F(OpeningTest, AFileRepublishedInTheSizeAndTimeOfTheOldOneOpensAfresh) {
  const Bytes first = Shop().SetName(u"edition 1").ToBytes();
  const Bytes second = Shop().SetName(u"edition 2").ToBytes();
  // The two names have the same length so that the containers have the same size, and a size check
  // cannot tell the editions apart.
  ASSERT_EQ(first.size(), second.size());
  const kit::FallBackNight night;
  for (const kit::Republication& republication : kit::kRepublications) {
    SCOPED_TRACE(republication.what);
    const CString path = folder_.Write(u"shop.dc5", first);
    kit::FallBackNight::Date(ToUtf8(path));
    // The old dictionary stays held while the file is replaced. Without that reference it would
    // leave the open list, and the next open would be fresh in any case.
    const RefPtr<Dictionary> old = OpenDictionaryByPath(path, u"en");
    ASSERT_TRUE(old);
    EXPECT_EQ(OpenDictionaryByPath(path, u"en"), old);

    republication.republish(ToUtf8(path), second);
    const RefPtr<Dictionary> now = OpenDictionaryByPath(path, u"en");
    ASSERT_TRUE(now);
    EXPECT_NE(now, old);
    EXPECT_EQ(now->GetName(), u"edition 2");
  }
}

// Renames a new edition over a file just as the file is opened.
class RepublishingFileSystem : public kit::ForwardingFileSystem {
 public:
  RepublishingFileSystem(CString path, CString edition)
      : path_(std::move(path)), edition_(std::move(edition)) {}

  std::unique_ptr<platform::File> Open(TextView path, platform::Access access,
                                       platform::Creation creation) override {
    // The exchange empties edition_ before the rename runs, so this happens at the first open of
    // the path and later opens go straight through. The rename uses the real file system and does
    // not come back here.
    if (path == path_ && !edition_.empty()) real().Rename(std::exchange(edition_, CString()), path_);
    return real().Open(path, access, creation);
  }

 private:
  CString path_;
  CString edition_;
};

TEST_F(OpeningTest, SharesTheEditionThatWasReadWhenAnotherTookItsPlaceAsItWasOpened) {
  const CString path = folder_.Write(u"shop.dc5", Shop().SetName(u"edition 1").ToBytes());
  // The block ends the special file system before the file is opened a second time, so that open
  // meets the new edition in its place without a further rename.
  RefPtr<Dictionary> read;
  {
    const RepublishingFileSystem republishing(
        path, folder_.Write(u"new.dc5", Shop().SetName(u"edition 2").ToBytes()));
    read = OpenDictionaryByPath(path, u"en");
  }
  ASSERT_TRUE(read);
  ASSERT_EQ(read->GetName(), u"edition 2");
  // The dictionary has to be listed under the file it was read from. Listed under what the path
  // named before the open, it would look out of date here and be loaded twice.
  EXPECT_EQ(OpenDictionaryByPath(path, u"en"), read);
}

// Needs a file system that keeps both names as two files; otherwise the second write would replace
// the first. Both dictionaries are kept, so the second open has the first in the list and must
// still not take it.
TEST_F(OpeningTest, DoesNotShareTwoFilesWhoseNamesDifferOnlyInCase) {
  Shop().SetName(u"lower").WriteTo(folder_.path() / "shop.dc5");
  Shop().SetName(u"upper").WriteTo(folder_.path() / "SHOP.dc5");
  EXPECT_EQ(Keep(OpenDictionaryByPath(folder_.PathOf(u"shop.dc5"), u"en")).GetName(), u"lower");
  EXPECT_EQ(Keep(OpenDictionaryByPath(folder_.PathOf(u"SHOP.dc5"), u"en")).GetName(), u"upper");
}

TEST_F(OpeningTest, EndingTheListDeletesDictionariesThatAreStillHeld) {
  // Detach gives the pointer away without releasing its reference, so no later destructor can end
  // this dictionary. Ending the list has to do it, and the fixture ends the list once more
  // afterwards.
  ASSERT_NE(Open(Shop()).Detach(), nullptr);
  TermOpenDictionaryList();
  EXPECT_THAT(kit::TemporaryFilesInUse(), IsEmpty());
}

TEST_F(OpeningTest, OpensAContainerAtAPathOfAnyLength) {
  const Bytes container = Shop().ToBytes();
  for (const size_t length : {259, 260, 300, 1000}) {
    SCOPED_TRACE(length);
    const CString path = folder_.Write(folder_.NameOfLength(length, u"x.dc5"), container);
    ASSERT_EQ(path.size(), length);
    const RefPtr<Dictionary> first = OpenDictionaryByPath(path, u"en");
    ASSERT_TRUE(first);
    // Sharing is tried as well as opening, since finding an open dictionary has to cope with the
    // long path too.
    EXPECT_EQ(OpenDictionaryByPath(path, u"en"), first);
  }
}

TEST_F(OpeningTest, RefusesPathsThatCannotNameAContainer) {
  const Bytes container = Shop().ToBytes();
  EXPECT_FALSE(OpenDictionaryByPath(folder_.PathOf(u"missing.dc5"), u"en"));
  // The bytes are those of a good container in both calls: the extension decides. A .DCT path is
  // refused and a .pnr path is accepted.
  EXPECT_FALSE(OpenDictionaryByPath(folder_.Write(u"shop.DCT", container), u"en"));
  EXPECT_TRUE(OpenDictionaryByPath(folder_.Write(u"shop.pnr", container), u"en"));
}

TEST_F(OpeningTest, RefusesOnlyVersionsAfterTheNewestKnown) {
  // Versions compare by major number, then minor, then letter, so 1.0Z comes before 1.1B although
  // its letter is later. The newest known is 1.1B, and 1.1C is the first that is refused.
  for (const DictionaryVersion version :
       {DictionaryVersion{0, 9, 'Z'}, {1, 0, 'Z'}, {1, 1, 'B'}, {0, 0, 0}}) {
    EXPECT_EQ(Load(Shop().SetVersion(version)).GetVersion(), version);
  }
  EXPECT_THAT(messages_.lines, IsEmpty());
  for (const DictionaryVersion version : {DictionaryVersion{1, 1, 'C'}, {1, 2, 'A'}, {2, 0, 'A'}}) {
    // Cleared in each round so that the check sees the one message of this version.
    messages_.lines.clear();
    EXPECT_FALSE(Open(Shop().SetVersion(version)));
    EXPECT_THAT(messages_.lines, ElementsAre(HasSubstr("28842")));
  }
}

TEST_F(OpeningTest, TheFirstDocumentEntryDecidesOnSecurity) {
  const auto opens = [&](std::vector<SecurityRecord> entries) {
    kit::DictionaryRows rows = Shop().Rows();
    rows.security = std::move(entries);
    return static_cast<bool>(Open(rows));
  };
  // The first entry that begins with 0, 3 decides: it lets the file open if its name is empty and
  // refuses it if it has one. In the third line no entry begins that way, so the file opens; in
  // the fourth, two others are passed over before Report1 refuses.
  EXPECT_TRUE(opens({{0, 3, 0, u""}, {0, 3, 0, u"Report1"}}));
  EXPECT_FALSE(opens({{0, 3, 0, u"Report1"}, {0, 3, 0, u""}}));
  EXPECT_TRUE(opens({{0, 1, 0, u"a"}, {0, 4, 0, u"b"}, {5, 3, 0, u"c"}}));
  EXPECT_FALSE(opens({{5, 3, 0, u""}, {0, 2, 0, u""}, {0, 3, 0, u"Report1"}}));
  EXPECT_THAT(messages_.lines, IsEmpty());

  // The same refusal is silent above and brings a message once the process is marked as
  // interactive.
  SetProcessSettings({DB_LOCATION_INTERACTIVE});
  EXPECT_FALSE(Open(Shop().Secure()));
  EXPECT_THAT(messages_.lines, ElementsAre("Dictionary/Panorel: Opening Secured Panorels is not allowed."));
}

// Only a refusal of the file's own records is final: whoever holds a copy of the model may stand in for a
// file that could not be read, for whatever reason.
TEST_F(OpeningTest, SaysWhenTheDictionaryRefusedItself) {
  kit::ContainerImage unreadable_security = Shop().AddSecurityEntry({0, 1, 0, u"a", u"True"}).Image();
  // The entry's last text lies in the memo file, which is cut to 512 bytes. Entries that cannot be
  // read count as a refusal, so the answer is kSecured and not kDamaged.
  unreadable_security.File(TableId::kSecurity, TableFileKind::kMemo).resize(512);
  kit::ContainerImage damaged = Shop().Image();
  damaged.File(TableId::kViews, TableFileKind::kData).resize(40);
  // This file is secured as well, but half of it is missing, so it is reported as damaged and its
  // security is never reached.
  Bytes cut_short = Shop().Secure().ToBytes();
  cut_short.resize(cut_short.size() / 2);
  struct Case {
    Bytes file;
    DictionaryRefusal refusal;
    ContainerFault fault;
  };
  const Case cases[] = {
      {Shop().Secure().ToBytes(), DictionaryRefusal::kSecured, ContainerFault::kNone},
      {unreadable_security.ToBytes(), DictionaryRefusal::kSecured, ContainerFault::kNone},
      {Shop().SetVersion({1, 1, 'C'}).ToBytes(), DictionaryRefusal::kNewerFormat, ContainerFault::kNone},
      {damaged.ToBytes(), DictionaryRefusal::kNone, ContainerFault::kDamaged},
      {cut_short, DictionaryRefusal::kNone, ContainerFault::kDamaged},
      {Bytes(16, 'x'), DictionaryRefusal::kNone, ContainerFault::kNoContainer},
      {Shop().ToBytes(), DictionaryRefusal::kNone, ContainerFault::kNone},
  };
  for (const Case& tried : cases) {
    // Each round writes the same path again. The opening ends with the round, so no earlier
    // dictionary is left for the next one to share.
    const DictionaryOpening opening = OpenDictionaryAt(folder_.Write(u"tried.dc5", tried.file), u"en");
    // The dictionary is missing exactly when one of the two reasons is set, so a caller can tell
    // every failure here from success.
    EXPECT_EQ(opening.dictionary == nullptr,
              tried.refusal != DictionaryRefusal::kNone || tried.fault != ContainerFault::kNone);
    EXPECT_EQ(opening.refusal, tried.refusal);
    EXPECT_EQ(opening.fault, tried.fault);
  }
  const DictionaryOpening missing = OpenDictionaryAt(folder_.PathOf(u"missing.dc5"), u"en");
  EXPECT_EQ(missing.refusal, DictionaryRefusal::kNone);
  EXPECT_EQ(missing.fault, ContainerFault::kNotOpened);
}

TEST_F(OpeningTest, AnUnreadableMemoIsNeverTakenForTheEndOfItsTable) {
  constexpr size_t kMemoHeaderSize = 512;
  SetProcessSettings({DB_LOCATION_INTERACTIVE});
  for (const TableId table : {TableId::kSecurity, TableId::kFormulas}) {
    kit::ContainerImage image =
        Shop().AddSecurityEntry({0, 1, 0, u"a", u"True"}).AddFormula({u"F", u"1"}).Image();
    // Shows that the image opens before the memo is cut, so the failure below comes from the memo
    // and not from the added rows.
    ASSERT_TRUE(Open(image));
    // The records in the table still point at memo blocks, but just the header is left of the
    // memo. Taking the failed read for the end of the table would silently drop the entry or the
    // formula.
    image.File(table, TableFileKind::kMemo).resize(kMemoHeaderSize);
    EXPECT_FALSE(Open(image));
  }
  EXPECT_THAT(messages_.lines, testing::Not(testing::Contains(HasSubstr("Secured"))));
}

TEST_F(OpeningTest, CountsThatLieFailTheOpen) {
  using Rows = kit::DictionaryRows;
  // Each damage makes a stored count differ from the rows: a count goes up by one with no new row,
  // or rows go away while the count stays. The first removes the header that holds the counts.
  const std::function<void(Rows&)> damages[] = {
      [](Rows& rows) { rows.header.clear(); },
      [](Rows& rows) { ++rows.header[0].view_count; },
      [](Rows& rows) { rows.views.clear(); },
      [](Rows& rows) { ++rows.views[0].table_count; },
      [](Rows& rows) { ++rows.views[0].query_count; },
      [](Rows& rows) { ++rows.views[0].graphic_count; },
      [](Rows& rows) { ++rows.views[0].link_count; },
      [](Rows& rows) { rows.tables.erase(rows.tables.begin()); },
      [](Rows& rows) { rows.links.clear(); },
  };
  for (const auto& damage : damages) {
    Rows rows = Shop().Rows();
    damage(rows);
    EXPECT_FALSE(Open(rows)) << "damage " << &damage - damages;
  }
}

// `count` formulas more, whose rows all point at the memo block of the first one, of 1500 characters.
kit::ContainerImage WithFormulasSharingAMemo(size_t count) {
  kit::DictionaryRows rows = Shop().Rows();
  const size_t first = rows.formulas.size();
  for (size_t i = 0; i < count; ++i) {
    const CString name = u"F" + IntegerText(static_cast<int>(i));
    // Just the first row carries the text. The others start with an empty one and get their
    // pointer to it below.
    rows.formulas.push_back({name, i == 0 ? CString(1500, u'1') : CString(), name, {}});
  }
  kit::ContainerImage image(rows);
  Bytes& table = image.File(TableId::kFormulas, TableFileKind::kData);
  const xbase::DbfLayout layout = xbase::DbfLayout::Parse(table, table.size());
  const uint32_t text_offset = layout.Find("FORMTEXT")->offset;
  const uint8_t text_width = layout.Find("FORMTEXT")->width;
  // Record numbers start at 1, so with `first` rows already there, the first new one is record
  // first + 1 and number i is record first + i + 1.
  const size_t shared = layout.RecordOffset(first + 1) + text_offset;
  for (size_t i = 1; i < count; ++i) {
    // Copies the column's stored bytes, which refer to the memo block, so the file grows by no
    // further text.
    std::copy_n(table.begin() + shared, text_width,
                table.begin() + layout.RecordOffset(first + i + 1) + text_offset);
  }
  return image;
}

// Their rows expand to some 700 KB, but the copies of the text would cost some 10 MB.
TEST_F(OpeningTest, RefusesAModelThatCostsMoreThanTheLimit) {
  settings_.Set(platform::kSystemSection, u"ExpansionLimit", u"1");
  // 50 copies of 1,500 characters are 75,000, while 1,500 copies are 2,250,000. The last formula
  // is checked for its whole text, which shows that the shared block is really read for each row.
  const RefPtr<Dictionary> few = Open(WithFormulasSharingAMemo(50));
  ASSERT_TRUE(few);
  EXPECT_EQ(few->GetViewBinding().GetFormulaFieldManager().FindFormulaByName(u"F49")->GetFormulaText(),
            CString(1500, u'1'));
  EXPECT_FALSE(Open(WithFormulasSharingAMemo(1500)));
}

// A further view whose memberships all name one table: each makes a table of its own. A view that is
// merely damaged is left out, but one that costs too much makes the whole file damaged.
TEST_F(OpeningTest, RefusesAFurtherViewThatCostsMoreThanTheLimit) {
  settings_.Set(platform::kSystemSection, u"ExpansionLimit", u"2");
  const auto with_further_view = [&](uint16_t count) {
    kit::DictionaryRows rows = Shop().Rows();
    constexpr uint32_t kView = 9100;
    // The count in the header has to rise with the row, or the open would fail for the wrong count
    // and not for the cost.
    ++rows.header.front().view_count;
    rows.views.push_back({.id = kView, .name = u"Second", .table_count = count});
    for (uint16_t i = 0; i < count; ++i) rows.view_tables.push_back({kView, rows.tables.front().id, i});
    return Open(kit::ContainerImage(rows));
  };
  const RefPtr<Dictionary> few = with_further_view(10);
  ASSERT_TRUE(few);
  // A view that was left out would not change the count, so one more than the plain shop proves
  // that the view with ten tables was built.
  EXPECT_EQ(few->GetViewCount(), Open(kit::ContainerImage(Shop().Rows()))->GetViewCount() + 1);
  EXPECT_FALSE(with_further_view(20000));
}

// Whether the physical table loads its fields and indexes on first use.
bool CanUse(Dictionary& dictionary, uint32_t physical_table_id) {
  PhysDbTable* table = dictionary.GetPhysicalTableList().FindTableByID(physical_table_id);
  const bool used = table->BeginUse();
  if (used) table->EndUse();
  return used;
}

// Memberships of a physical table that all name its first field: each makes a field of its own.
TEST_F(OpeningTest, RefusesPhysicalFieldsThatCostMoreThanTheLimit) {
  settings_.Set(platform::kSystemSection, u"ExpansionLimit", u"4");
  const auto with_repeated_field = [&](uint16_t count) {
    kit::DictionaryRows rows = Shop().Rows();
    PhysicalTableRecord& table = rows.physical_tables.front();
    // A copy and not a reference, because the push_back below can move the vector's elements.
    MemberRecord repeated = *std::ranges::find(rows.physical_table_fields, table.id, &MemberRecord::owner_id);
    for (uint16_t i = 0; i < count; ++i) {
      // Takes the old count plus 1 and raises the count at the same time: from 3 fields the new
      // rows get positions 4, 5, 6 and so on, and the table's field count keeps up with its rows.
      repeated.position = table.field_count++ + 1;
      rows.physical_table_fields.push_back(repeated);
    }
    // The dictionary's own table lists its fields, so only the physical table makes the repeated ones.
    return CanUse(Load(rows), table.id);
  };
  EXPECT_TRUE(with_repeated_field(100));
  EXPECT_FALSE(with_repeated_field(30000));
}

// Memberships of a physical table that all name one index row: each reads the row's keys again, and makes
// its own list of them. Keys that name no field are read all the same.
TEST_F(OpeningTest, RefusesIndexKeysThatCostMoreThanTheLimit) {
  settings_.Set(platform::kSystemSection, u"ExpansionLimit", u"2");
  const auto can_use = [&](uint16_t count, bool keys_name_a_field) {
    // The count goes in twice, so the work grows with its square: 10 gives 100 and 800 gives
    // 640,000.
    const kit::DictionaryRows rows = kit::WithSharedIndexRow(Shop().Rows(), count, count, keys_name_a_field);
    return CanUse(Load(rows), rows.physical_tables.front().id);
  };
  for (const bool keys_name_a_field : {true, false}) {
    EXPECT_TRUE(can_use(10, keys_name_a_field)) << keys_name_a_field;
    EXPECT_FALSE(can_use(800, keys_name_a_field)) << keys_name_a_field;
  }
}

// A large real dictionary pays for its whole model out of the default allowance.
TEST_F(OpeningTest, FiftyThousandFieldsOpenWithTheDefaultLimit) {
  kit::DictionaryBuilder builder;
  for (int table = 0; table < 100; ++table) {
    // 100 tables of 500 columns each make the 50,000 fields counted below. No ExpansionLimit is
    // set in this test.
    kit::TablePlan plan{u"Table" + IntegerText(table), kit::InFile(u"t" + IntegerText(table) + u".dbf"), {}};
    for (int column = 0; column < 500; ++column) {
      plan.columns.push_back({u"Column" + IntegerText(column), DB_TYPE_INT32});
    }
    builder.AddTable(plan);
  }
  Dictionary& dictionary = Load(builder.OnlyDefaultView());
  size_t fields = 0;
  for (const auto& table : DefaultView(dictionary).GetTableList()) {
    // The field count is filled in by the open, so each table is opened for its round of the loop;
    // opening the dictionary alone would not show what the fields cost.
    const ScopedOpen open(*table);
    ASSERT_TRUE(open);
    fields += table->GetFieldCount();
  }
  EXPECT_EQ(fields, 50000U);
}

TEST_F(OpeningTest, AFurtherViewThatFailsIsDropped) {
  kit::DictionaryRows rows = Shop().AddView({u"First"}).AddView({u"Second"}).Rows();
  // Row 0 is the default view and row 1 is "First", which now claims a table that has no row. The
  // default view has to load for the dictionary to open, but a further view with a wrong count is
  // left out and "Second" moves up to index 0.
  rows.views[1].table_count = 1;
  Dictionary& dictionary = Load(rows);
  ASSERT_EQ(dictionary.GetViewCount(), 1u);
  EXPECT_EQ(dictionary.GetView(0)->GetName(), u"Second");
  EXPECT_EQ(Load(Shop().OnlyDefaultView()).GetView(0), nullptr);
}

}  // namespace
}  // namespace dictdriver
