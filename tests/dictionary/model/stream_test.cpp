/*
 * Checks that a dictionary model survives being saved to a stream of tagged records and opened
 * again, and that damaged streams are refused. One group of tests starts from a hand-written
 * record list, which is framed into bytes, restored and in places saved again for a byte
 * comparison. The refusal tests alter a fresh copy of that list and expect no dictionary back. The
 * other group builds a model from a plan, loads it, saves it and compares what comes back. Tags,
 * byte offsets and IDs in the first group point into the hand-written list, so an edit there must
 * be carried through to the tests.
 */
#include <algorithm>
#include <initializer_list>
#include <string>

#include "dictionary/model/formulas/formula_host.h"
#include "platform/folders.h"
#include "tests/dictionary/model/model_fixture.h"
#include "tests/kit/raw_records.h"
#include "tolib/memory_record_stream.h"

namespace dictdriver {
namespace {

using namespace std::string_literals;
using kit::Framed;
using kit::RawRecord;
using kit::RawRecords;
using testing::ElementsAre;

std::string Zeros(size_t count) { return std::string(count, '\0'); }

// Written by hand, since a round trip hides a mistake that the reader and the writer share.
RawRecords SavedModel() {
  // clang-format off
  return {
      {20480, "\x01\0" "\x01\0" "B" "\x63\x01\0\0" "\x01\0"s},
      {20481, "D\xE4\0\0\0"s},
      {20482, "h\0\0"s},

      {20510, "f\0\0"s}, {20511, "{T.N}\0\0\0\0\0\0"s}, {20521, "C\0\0"s}, {20522, "c\0\0"s},

      {20483, "\x20\0\0\0" "\x01\0" "\x04\0" "\x01\0" "\x01\0"s},
      {20492, "m\0\0"s}, {20487, "P\0\0"s}, {20489, "p\0\0"s}, {20490, "\0"s}, {20491, "\0"s}, {20488, "\0"s},
      {20498, "\x21\0\0\0" "\x04\0" "\x04\0" "\x01\0"s + Zeros(12)},
      {20499, "n\0\0"s}, {20500, "P\0\0"s}, {20501, "\0"s},
      {20502, "\x22\0\0\0" "\x21\0\0\0"s + Zeros(60) + Zeros(10) + "\x01\0"s + Zeros(4)},
      {20507, "\0"s}, {20506, "\0"s}, {20505, "\0"s},

      {20512, "\x01\0\0\0" "\x01\0" "\0\0\0\0\0\0" "\0\0"s}, {20513, "\0"s}, {20514, "\0"s},
      {20515, "\x30\0\0\0" "\x20\0\0\0" "\x01\0"s}, {20516, "T\0\0"s}, {20517, "t\0\0"s},
      {20518, "\x31\0\0\0" "\x21\0\0\0" "\0\0\0\0"s}, {20521, "N\0\0"s}, {20522, "x\0\0"s},

      {20512, "\x40\0\0\0" "\x01\0" "\0\0\0\0\0\0" "\x01\0"s}, {20513, "V\0\0"s}, {20514, "v\0\0"s},
      {20515, "\x41\0\0\0" "\0\0\0\0" "\x01\0"s}, {20516, "U\0\0"s}, {20517, "\0"s},
      {20519, "\x42\0\0\0"s}, {20521, "F\0\0"s}, {20510, "C\0\0"s}, {20522, "\0"s},
      {20523, "\x43\0\0\0" "\x20\0\0\0" "\x20\0\0\0" "\x21\0\0\0"s + Zeros(36) + "\x22\0\0\0"s + Zeros(36) +
              "\x01\0" "\x01\0" "\x07\0" "\x08\0" "\x09\0"s},
      {20524, "l\0\0"s},
  };
  // clang-format on
}

// Finds the first record with the tag, which matters for tags that occur more than once: for 20512
// it is the default view's record, not that of view 0x40. Callers use the result without comparing
// it to end(), so the tag must be present.
RawRecords::iterator First(RawRecords& records, uint16_t tag) {
  return std::ranges::find(records, tag, &RawRecord::tag);
}

using StreamTest = ModelTest;

TEST_F(StreamTest, ReadsAndWritesTheHandWrittenModel) {
  Dictionary& dictionary = Keep(Restore(Framed(SavedModel())));
  EXPECT_EQ(Save(dictionary), Framed(SavedModel()));

  EXPECT_EQ(dictionary.GetName(), u"D\u00E4");
  EXPECT_EQ(dictionary.GetVersion(), (DictionaryVersion{1, 1, 'B'}));
  // The first record stores 0x163, low byte first, as the last ID given out, so the next one is
  // 0x164.
  EXPECT_EQ(dictionary.NextID(), 0x164u);
  EXPECT_THAT(Outline(DefaultView(dictionary)), ElementsAre("T: N=P.n"));
  EXPECT_EQ(DefaultView(dictionary).FindFieldByID(0x31, 0x30)->GetHelpText(), u"x");

  DictionaryView& view = *dictionary.FindViewByID(0x40);
  EXPECT_EQ(view.GetHelpText(), u"v");
  EXPECT_THAT(Outline(view), ElementsAre("U: F=@C", "T--->T: N [9] n"));
  // The field's own record 20519 holds nothing but the ID 0x42, so its type has to come from the
  // formula C that it shows.
  EXPECT_EQ(view.FindFieldByID(0x42, 0)->GetValueType(), DB_TYPE_NUMBER);
  EXPECT_EQ(view.GetLink(0)->GetID(), 0x43u);
  // The link record ends in 7, 8 and 9, three different values, so that reading them in the wrong
  // order shows here or in the "[9]" of the outline above.
  EXPECT_EQ(view.GetLink(0)->GetLookupType(), 7);
  EXPECT_EQ(view.GetLink(0)->GetPartMatch(), 8);
}

TEST_F(StreamTest, RefusesAModelThatLacksARecordOrHasOneCutShort) {
  // Each round starts from a full copy and drops one record, so even a record of a single zero
  // byte is shown to be required.
  for (size_t i = 0; i < SavedModel().size(); ++i) {
    RawRecords records = SavedModel();
    records.erase(records.begin() + i);
    EXPECT_FALSE(Restore(Framed(records))) << "without record " << i;
  }
  // The byte cut from each of these records is a zero. A reader that filled up short records with
  // zeros would get the same values, so only a check of the length can refuse them.
  for (const uint16_t tag : {20480, 20512, 20515, 20518, 20519, 20523}) {
    RawRecords records = SavedModel();
    First(records, tag)->data.pop_back();
    EXPECT_FALSE(Restore(Framed(records))) << tag;
  }
}

// Each case overwrites one byte and leaves all lengths as they were, so the value alone must cause
// the refusal. In record 20523, four IDs of 4 bytes with 36 zeros after the third make ten field
// slots at offsets 12 to 51; ten index slots follow at 52 to 91. The two counts therefore lie at
// 92 and 94, and eleven is one more than the slots hold.
TEST_F(StreamTest, RefusesValuesThatItCannotHonour) {
  const struct {
    const char* what;
    uint16_t tag;
    size_t offset;
    char byte;
  } cases[] = {
      {"a newer version", 20480, 4, 'C'},
      {"a view too many", 20480, 9, 2},
      {"a formula that does not compile", 20511, 3, 'X'},
      {"an unknown physical field", 20518, 4, 0x7F},
      {"eleven link fields", 20523, 92, 11},
      {"eleven link indexes", 20523, 94, 11},
  };
  for (const auto& change : cases) {
    RawRecords records = SavedModel();
    First(records, change.tag)->data[change.offset] = change.byte;
    EXPECT_FALSE(Restore(Framed(records))) << change.what;
  }
}

TEST_F(StreamTest, PassesOverExtensionRecordsFromMinorVersionOne) {
  const RawRecord other{1, "?"};
  const auto extended = [](std::initializer_list<RawRecord> extension, char minor = 1) {
    RawRecords records = SavedModel();
    // Byte 2 is the low byte of the minor version. With 0 there, the same extension records make
    // the restore fail.
    records[0].data[2] = minor;
    // Here the default view, its table and that table's field all end.
    records.insert(First(records, 20518) + 3, extension);
    return Framed(records);
  };
  const std::initializer_list<RawRecord> all = {
      {16424, "\x01\0\0\0"s}, other, {16422, "\x02\0"s}, other, other, {16417, "\x01\0\0\0"s}, other, other};
  // The result equals the plain model, so extension records are skipped on reading and not written
  // back.
  EXPECT_EQ(Save(Keep(Restore(extended(all)))), Framed(SavedModel()));
  EXPECT_FALSE(Restore(extended(all, 0)));
  EXPECT_FALSE(Restore(extended({{16422, "\0"s}})));

  // Here the extension stands at the very end of the stream, with a header of two bytes instead of
  // four and one record after it instead of two.
  RawRecords unfinished = SavedModel();
  unfinished.insert(unfinished.end(), {{16417, "\x01\0"s}, other});
  EXPECT_FALSE(Restore(Framed(unfinished)));
}

TEST_F(StreamTest, WithoutTheFormulaEngineOnlyAViewThatShowsAFormulaFails) {
  RawRecords default_view_only = SavedModel();
  // Byte 9 is the low byte of the view count. The second view's records stay in the stream, and
  // the restore still succeeds with them left over.
  default_view_only[0].data[9] = 0;

  // Beside the test program there is no manager of user functions, and the engine does not start without one.
  platform::SetDriverPathFrom(reinterpret_cast<const void*>(&SavedModel));
  const RefPtr<Dictionary> whole = Restore(Framed(SavedModel()));
  const RefPtr<Dictionary> part = Restore(Framed(default_view_only));
  // This comes before the checks because a failing ASSERT_TRUE leaves the test at once and would
  // skip it.
  platform::SetDriverPathFrom(nullptr);

  EXPECT_FALSE(whole);
  ASSERT_TRUE(part);
  EXPECT_EQ(Column(*part, u"C").Compile(), CSErrorCode::kGeneralFailure);
}

TEST_F(StreamTest, ARestoredModelEqualsTheLoadedOne) {
  Dictionary& loaded =
      Load(Shop()
               .AddFormula({u"later", u"{Later.Name} + {Early.Name}", u"Later"})
               .AddToDefaultView({u"Early", {}, {{u"Own", u"@later"}, {u"Name", u"Customers.Name"}}})
               .AddToDefaultView({u"Later", u"Customers"})
               .AddView({u"First", {{u"Sums", {}, {{u"Renamed", u"@later"}}}}})
               .AddView({u"Second", {{u"Whole", u"Orders"}}}));
  Dictionary& restored = Keep(Restore(Save(loaded).value()));

  // Table Early shows a formula that names Later, a table added after it. Spelling out the
  // expected line keeps the comparison below from passing when both models fail alike.
  EXPECT_THAT(Outline(DefaultView(restored)), testing::Contains("Early: Own=@Later Name=Customers.Name"));
  EXPECT_EQ(Outline(DefaultView(restored)), Outline(DefaultView(loaded)));
  ASSERT_EQ(restored.GetViewCount(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Outline(*restored.GetView(i)), Outline(*loaded.GetView(i)));
}

TEST_F(StreamTest, SharesARestoredModelOnlyWhenAsked) {
  const Bytes saved = Framed(SavedModel());
  Dictionary& first = Keep(Restore(saved));
  CSMemoryRecordStream stream(saved);
  // Addresses are compared, since two dictionaries from the same bytes would have equal contents.
  EXPECT_EQ(OpenDictionaryFromStream(stream, {}, u"SAVED.dc5", DictionarySharing::kReuseOpen).get(), &first);
  EXPECT_NE(Restore(saved).get(), &first);
}

// A link record has room for ten fields a side, so saving must fail as a whole rather than drop
// the eleventh. Each side is tried on its own.
TEST_F(StreamTest, ALinkOfElevenFieldsIsNotSavedInPart) {
  const std::vector<CString> ids(11, u"Id");
  EXPECT_FALSE(Save(Load(Shop().AddLink({u"Orders", ids, u"Customers", {u"Id"}}))));
  EXPECT_FALSE(Save(Load(Shop().AddLink({u"Orders", {u"Id"}, u"Customers", ids}))));
}

TEST_F(StreamTest, TheWriteFilterKeepsWhatIsMarked) {
  Dictionary& dictionary =
      Load(Shop()
               .AddFormula({u"F", u"1"})
               .AddView({u"Unmarked", {{u"People", u"Customers"}}})
               .AddView({u"Marked", {{u"Mixed", {}, {{u"A", u"Orders.Id"}, {u"B", u"Orders.Amount"}}}}}));
  DictionaryView& marked = *dictionary.GetView(1);
  marked.SetFieldMark(1);
  // Field B gets kind 0 and is missing after the restore, while its neighbour A stays.
  marked.FindFieldByQualifiedName(u"Mixed.B")->SetKind(0);
  dictionary.SetFlag(true);

  Dictionary& restored = Keep(Restore(Save(dictionary).value()));
  // Orders is left because field A comes from it; Customers was shown by the unmarked view and
  // goes with it.
  EXPECT_EQ(restored.GetPhysicalTableList().GetTableCount(), 1u);
  EXPECT_TRUE(DefaultView(restored).GetFormulaFieldManager().CheckFormulas());
  EXPECT_THAT(Outline(DefaultView(restored)),
              ElementsAre("Orders: Id=Orders.Id Customer=Orders.Customer Amount=Orders.Amount"));
  ASSERT_EQ(restored.GetViewCount(), 1u);
  EXPECT_THAT(Outline(*restored.GetView(0)), ElementsAre("Mixed: A=Orders.Id"));

  EXPECT_FALSE(marked.GetLink(0)->IsUsable());
  // Marking the other view makes the link of this one usable without a reload, so the answer
  // depends on the current marks of both views.
  dictionary.GetView(0)->SetFieldMark(1);
  EXPECT_TRUE(marked.GetLink(0)->IsUsable());
  EXPECT_FALSE(DefaultView(dictionary).GetLink(0)->IsUsable());
}

// Each table shows one formula, which adds one to that of the next table: a round for each table would
// compile every formula after its own again.
TEST_F(StreamTest, ARestoredViewCompilesEachFormulaOnceForEachView) {
  constexpr int kLength = 40;
  kit::DictionaryBuilder builder = Shop();
  for (int i = 0; i < kLength; ++i) {
    const CString name = u"F" + IntegerText(i);
    const CString next = u"{T" + IntegerText(i + 1) + u".F" + IntegerText(i + 1) + u"} + 1";
    // F0 is "{T1.F1} + 1" and so on up to F38; F39 ends the chain with "{Orders.Id}".
    builder.AddFormula({name, i + 1 < kLength ? next : CString(u"{Orders.Id}")});
    builder.AddToDefaultView({u"T" + IntegerText(i), {}, {{name, u'@' + name}}});
  }
  const RefPtr<Dictionary> restored = Restore(Save(Load(builder)).value());
  ASSERT_TRUE(restored);
  // As often as the last one, which refers to no other; each view compiles its own.
  const auto& columns = DefaultView(*restored).GetFormulaFieldManager().GetFormulasTable().GetLoadedFields();
  std::vector<uint64_t> compiles;
  for (const auto& column : columns) {
    compiles.push_back(AsFormulaField(column.get())->GetFormulaHost().GetCompileCount());
  }
  // Must hold before back() is called below, which needs at least one element.
  ASSERT_EQ(compiles.size(), size_t{kLength});
  // With a round for each table, F39 would be compiled 40 times and F0 once, so both this limit
  // and the equality below would fail.
  EXPECT_LE(compiles.back(), 2u);
  EXPECT_THAT(compiles, testing::Each(compiles.back()));
}

}  // namespace
}  // namespace dictdriver
