/*
 * Runs PhysDbReader over small tables held in memory and checks the joined rows, the warnings, the
 * choice of index and the move of key entries to another view. The fixture is itself the record
 * source: the reader calls its Open for a cursor on a table and its Compute for a formula. Start
 * opens a reader for the named fields, and ReadAll turns its second records into lines that are
 * easy to compare.
 */
#include <map>
#include <string>

#include "physdb/connection/database.h"
#include "physdb/connection/reading/reader.h"
#include "tests/kit/platform_fakes.h"
#include "tests/physdb/connection/shop_fixture.h"

namespace dictdriver {
namespace {

using Rows = std::vector<Bytes>;  // one byte for each column
using Lines = std::vector<std::string>;

// Walks the rows of one table in their stored order, held to a key once Seek has been called. It
// keeps references to the request and the rows, so both must outlive it.
class Cursor : public PhysDbCursor {
 public:
  Cursor(const PhysDbRangeRequest& request, const Rows& rows) : request_(request), rows_(rows) {}

  CSResult<uint64_t> GetRecordCount() override { return rows_.size(); }
  CSErrorCode Seek(const LinkKey& key) override {
    // One byte is enough, as each column is one byte wide. The key must not be empty.
    key_ = key.bytes[0];
    next_ = 0;
    return CSErrorCode::kOk;
  }
  CSResult<bool> Next() override {
    while (next_ < rows_.size()) {
      // Moves on before the comparison, because GetValue reads row next_ - 1. For the same reason
      // GetValue may be called only once Next has found a row.
      ++next_;
      // Without a key every row matches. With one, the first key field of the first index
      // requested must equal it, so the request has to name an index.
      if (!key_ || GetValue(*request_.GetTable().GetIndex(request_.GetIndexNumbers()[0])->GetKeyField(0)) ==
                       Bytes{*key_})
        return true;
    }
    return false;
  }
  std::optional<Bytes> GetValue(const PhysDbField& field) override {
    return Bytes{rows_[next_ - 1][*request_.GetTable().IndexOfField(&field)]};
  }

 private:
  const PhysDbRangeRequest& request_;
  const Rows& rows_;
  std::optional<uint8_t> key_;
  size_t next_ = 0;
};

class Reading : public ShopTest, public PhysDbRecordSource {
 protected:
  using ShopTest::Open;

  CSResult<std::unique_ptr<PhysDbCursor>> Open(const PhysDbRangeRequest& request) override {
    const auto rows = tables_.find(request.GetTable().GetName());
    if (rows == tables_.end()) return CSErrorCode::kTableNotOpened;
    return std::make_unique<Cursor>(request, rows->second);
  }
  // Seven needs no record at all, while any other formula yields the price read through the
  // reader's callback. If there is no item record, the missing value is passed on and shows as
  // "-".
  std::optional<Bytes> Compute(DictionaryField& formula, const FieldValueReader& read_value) override {
    return formula.GetName() == u"Seven" ? Bytes{7} : read_value(Field(u"Items.Price"));
  }

  CSResult<std::unique_ptr<PhysDbReader>> Start(std::initializer_list<TextView> names,
                                                const PhysDbReader::Wishes& wishes = {}) {
    database_.SetView(&View());
    PhysDbFieldSet fields;
    for (const TextView name : names) fields.AddField(Field(name));
    return PhysDbReader::OpenForRead(database_, fields, *this, wishes);
  }

  static Lines ReadAll(PhysDbReader& reader) {
    Lines lines;
    while (*reader.ReadNextRecord()) {
      std::string& line = lines.emplace_back();
      for (size_t i = 0; i < reader.GetSecondRecord().GetFields().size(); ++i) {
        const std::optional<ByteView> value = reader.GetSecondRecord().GetValue(i);
        line += (i > 0 ? " " : "") + (value ? std::to_string(value->front()) : "-");
      }
    }
    return lines;
  }

  // The links run from customer to order to item. Customer 1 has orders 10 and 12, customer 3 has
  // order 11 and customer 2 has none; order 10 has the items priced 5 and 7, and order 12 has
  // none.
  std::map<CString, Rows> tables_ = {{u"Customers", {{1, 30}, {2, 40}, {3, 50}}},
                                     {u"Orders", {{10, 1}, {11, 3}, {12, 1}}},
                                     {u"Items", {{10, 5}, {11, 6}, {10, 7}}},
                                     {u"Notes", {{9}}}};
  PhysDbDatabase database_;
  kit::CapturedMessages shown_;
};

TEST_F(Reading, FollowsTheLinksThroughTablesThatNoFieldNeeds) {
  const auto reader = *Start({u"Computed.Twice", u"Computed.Seven", u"Customers.Age", u"Notes.Code"});
  // Orders is read merely to get from customers to items. A customer or order with nothing below
  // it still gives one row, and the single note is joined to each row. Seven does not depend on a
  // record, so it stands in the first record and is absent from these lines.
  EXPECT_EQ(ReadAll(*reader), (Lines{"5 30 9", "7 30 9", "- 30 9", "- 40 9", "6 50 9"}));
  EXPECT_FALSE(*reader->ReadNextRecord());
  EXPECT_EQ(reader->GetFirstRecord().GetValue(0)->front(), 7);
  EXPECT_EQ(*reader->GetFirstLevelRecordCount(), 3U);
  EXPECT_EQ(shown_.lines, Lines());

  const std::vector<LinkStep> steps = reader->GetPlan().BuildLinkSteps();
  ASSERT_EQ(steps.size(), 2U);
  EXPECT_EQ(steps[0].to, steps[1].from);
  // Field 1 of Orders is the customer's number, the second column of its rows.
  EXPECT_EQ(steps[0].to_fields, std::vector<size_t>{1});
}

TEST_F(Reading, WarnsOfAnUnlinkedTableWithSeveralRecordsAndDropsThoseNotOnTheWay) {
  tables_[u"Notes"].push_back({8});
  tables_.erase(u"Orders");
  // Orders has no rows to open now, yet this read succeeds because nothing leads through it. Notes
  // has two records and no link, so the reader warns and joins the first one, 9, to each customer.
  EXPECT_EQ(ReadAll(**Start({u"Customers.Id", u"Notes.Code"})), (Lines{"1 9", "2 9", "3 9"}));
  EXPECT_EQ(shown_.lines, Lines{"Error: Error code 28846"});
  EXPECT_EQ(Start({u"Orders.Id"}).code(), CSErrorCode::kTableNotOpened);
}

TEST_F(Reading, ChoosesAnIndexForRangesAndForSorting) {
  // The ranges are given as Id, then Age, but come back as Age, then Id: the order is that of the
  // chosen index's key fields. A prefix range is passed on as a marker text with the prefix, 4,
  // behind it.
  const RangeItem ranges[] = {
      {Field(u"Customers.Id").GetPhysicalField(), {{u"1", u"2"}}},
      {Field(u"Customers.Age").GetPhysicalField(), {{u"4", u"4", ValueRange::Match::kPrefix}}}};
  {
    const auto reader = *Start({u"Customers.Id"}, {.ranges = ranges});
    const PhysDbRangeRequest& request = *reader->GetPlan().GetOrderedEntries()[0];
    EXPECT_EQ(request.GetIndexNumbers(), std::vector<size_t>{2});
    ASSERT_EQ(request.GetKeyRanges().size(), 2U);
    EXPECT_EQ(request.GetKeyRanges()[0].ranges[0].low, u"PELCORA_STARTWITH4");
    // The ranges are added behind what the vector already holds, so one entry and two more make
    // three.
    std::vector<TableRangeRecord> all(1);
    request.AppendKeyRanges(all);
    ASSERT_EQ(all.size(), 3U);
    EXPECT_EQ(all[2].table->GetName() + u'.' + all[2].field.name, u"Customers.Id");
  }
  DictionaryField* const sort_fields[] = {&Field(u"Customers.Age")};
  const auto reader = *Start({u"Customers.Id"}, {.sort_fields = sort_fields});
  EXPECT_EQ(reader->GetPlan().GetOrderedEntries()[0]->GetIndexNumbers(), std::vector<size_t>{1});
}

TEST_F(Reading, KeyEntriesMoveToAnotherViewOrAreReportedLost) {
  const RefPtr<Dictionary> changed =
      Open(kit::DictionaryBuilder().AddTable({u"Notes", kit::InFile(u"n.dbf"), {{u"Code", DB_TYPE_INT32}}}));
  database_.SetView(changed->GetView(0));
  // Declared before the field set, which holds an entry for it, so that it is destroyed after the
  // set.
  const std::unique_ptr<DictionaryField> detached = DictionaryView::CreateDetachedField(1);
  PhysDbFieldSet fields;
  Lines heard;
  fields.SetListener([&](PhysDbKeyEntry& entry, const PhysDbFieldSet::Change& change) {
    heard.push_back(ToUtf8(entry.GetField()->GetName()) +
                    (change.after ? std::to_string(change.after->value_size) : " lost"));
  });
  // Notes.Code comes twice, but both calls find the same key entry, which is why the listener
  // hears of it once.
  for (const TextView name : {u"Orders.Id", u"Notes.Code", u"Notes.Code"}) {
    fields.AddField(Field(name));
    fields.FindOrAddKeyEntry(&Field(name)).BeginUse();
  }
  fields.RebindKeyEntries(database_);
  // Code exists in the new view and is now a 4-byte integer. Id has no counterpart there; it is
  // reported after the entry that moved, although it was added first.
  EXPECT_EQ(heard, (Lines{"Code4", "Id lost"}));
  EXPECT_EQ(fields.GetFields()[1], changed->GetView(0)->FindFieldByQualifiedName(u"Notes.Code"));
  // The uses begun on the old field move to the new one along with the entry.
  EXPECT_TRUE(fields.GetFields()[1]->IsInUse() && !Field(u"Notes.Code").IsInUse());

  // Rebinding left no orphan, so there is nothing to ask. The detached field belongs to no view
  // and is one: without a callback the answer counts as a refusal, with consent the call succeeds.
  // The two calls together add one notice to the listener's two.
  EXPECT_EQ(fields.ConfirmOrphanedKeyEntries(database_), CSErrorCode::kOk);
  fields.FindOrAddKeyEntry(detached.get());
  EXPECT_EQ(fields.ConfirmOrphanedKeyEntries(database_), CSErrorCode::kUserDeclined);
  EXPECT_EQ(fields.ConfirmOrphanedKeyEntries(database_, [](TextView) { return true; }), CSErrorCode::kOk);
  EXPECT_EQ(heard.size(), 3U);
}

}  // namespace
}  // namespace dictdriver
