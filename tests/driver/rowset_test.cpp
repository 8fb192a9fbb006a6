// What a rowset makes of an engine that is not ours: one that names its columns differently, or fails.
#include "driver/rowset/rowset.h"

#include <gmock/gmock.h>

#include "tests/driver/driver_fixture.h"

namespace dictdriver::driver {
namespace {

using namespace engine;
using testing::_;
using testing::Return;

// Runs a Rowset against a scripted engine and checks what it finds, converts and reports. The
// fixture opens a dictionary of two tables and one formula, and prepares a mock recordset whose
// GetFields yields columns_, a set of three fake columns. A test changes those columns or the
// mock's answers, before or after it makes its Rowset, and the Rowset sees the change because both
// hold the same objects. In each test the recordset has to be closed exactly once.
struct FakeColumn final : Implements<IRowField> {
  FakeColumn(TextView key_name, FieldDefinition described, int32_t number)
      : key(key_name), definition(std::move(described)), value(Variant::Integer(number)) {}

  // The comma operator writes `out` first and then returns `result`, so a failing column still
  // leaves a definition behind that looks usable.
  HRESULT GetDefinition(FieldDefinition& out) override { return out = definition, result; }
  HRESULT GetValue(VARIANT* out) override { return *out = Variant(value).Detach(), result; }

  TextView key;
  FieldDefinition definition;
  Variant value;
  HRESULT result = S_OK;
};

struct FakeColumns final : Implements<IRowFields> {
  HRESULT GetCount(int32_t& count) override { return count = static_cast<int32_t>(items.size()), S_OK; }
  HRESULT GetItem(int32_t index, RefPtr<IRowField>& item) override { return item = items[index], S_OK; }
  HRESULT FindItem(TextView name, RefPtr<IRowField>& item) override {
    // Counts searches by name only; GetItem goes by position and leaves it alone.
    ++searches;
    for (const RefPtr<FakeColumn>& column : items) {
      if (column->key == name) return item = column, S_OK;
    }
    return E_INVALIDARG;
  }

  std::vector<RefPtr<FakeColumn>> items;
  int searches = 0;
};

struct MockRecordset : Implements<IRecordset> {
  MOCK_METHOD(HRESULT, GetState, (RecordsetState&), (override));
  MOCK_METHOD(HRESULT, MoveFirst, (), (override));
  MOCK_METHOD(HRESULT, MoveNext, (), (override));
  MOCK_METHOD(HRESULT, MovePrevious, (), (override));
  MOCK_METHOD(HRESULT, MoveLast, (), (override));
  MOCK_METHOD(HRESULT, GetBof, (bool&), (override));
  MOCK_METHOD(HRESULT, GetEof, (bool&), (override));
  MOCK_METHOD(HRESULT, GetFields, (RefPtr<IRowFields>&), (override));
  MOCK_METHOD(HRESULT, GetRecordCount, (uint32_t&), (override));
  MOCK_METHOD(HRESULT, Close, (), (override));
};

class RowsetTest : public DriverTest {
 protected:
  RowsetTest() {
    const std::vector<kit::ColumnPlan> columns = {{u"Id", DB_TYPE_INT32}, {u"Size", DB_TYPE_INT32}};
    view_ = &Open(kit::DictionaryBuilder()
                      .AddTable({u"Orders", kit::InFile(u"o.dbf"), columns})
                      .AddTable({u"Order Lines", kit::InFile(u"l.dbf"), columns})
                      .AddFormula({u"Sum", u"{Orders.Id} + {Order Lines.Id} + {Orders.Size}"}));
    // The columns match the dictionary in three ways: by the full key, by a key with an underscore
    // for the space in Order Lines, and, for Size, by the name in the definition, in another case.
    // The values 1, 20 and 300 each fill a digit of their own, so the sum shows which columns were
    // read.
    columns_->items = {
        MakeRef<FakeColumn>(u"Orders.Id", FieldDefinition{u"Id", u"Key", DB_TYPE_INT32, 4, 9}, 1),
        MakeRef<FakeColumn>(u"Order_Lines.Id", FieldDefinition{u"Id", u"", DB_TYPE_TRANSIENT_STRING}, 20),
        MakeRef<FakeColumn>(u"other", FieldDefinition{u"SIZE", u"", DB_TYPE_DECIMAL}, 300),
    };
    ON_CALL(*recordset_, GetFields).WillByDefault([this](RefPtr<IRowFields>& out) {
      return out = columns_, S_OK;
    });
    // With no count given, this demands exactly one call, also where the constructor throws.
    EXPECT_CALL(*recordset_, Close);
  }

  DictionaryView* view_;
  RefPtr<FakeColumns> columns_ = MakeRef<FakeColumns>();
  RefPtr<MockRecordset> recordset_ = MakeRef<testing::NiceMock<MockRecordset>>();
};

TEST_F(RowsetTest, AFormulaFindsItsColumnsOnceAndByTheirFullestName) {
  HostField sum(u"Computed", u"Sum");
  DbFieldInfo* fields[] = {&sum.info};
  const DbQueryDefinition query{.size = sizeof query, .fieldCount = 1, .fields = fields};
  Rowset rowset(recordset_, *view_, &query, u"");
  DbFieldBinding binding;
  ASSERT_EQ(
      rowset.BindField({sizeof(DbColumnRef), DB_COLUMN_BY_POSITION, 1}, binding, ErrorReporter(nullptr)),
      DB_OK);

  Variant value;
  ASSERT_EQ(rowset.ReadColumnValue(*binding.formula, value, ErrorReporter(nullptr)), DB_OK);
  EXPECT_EQ(value.dblVal, 321);

  // The first read has found the columns, so from here on no read may search by name again.
  columns_->searches = 0;
  columns_->items[0]->value = Variant::Text(u"no number");
  EXPECT_EQ(rowset.ReadColumnValue(*binding.formula, value, ErrorReporter(nullptr)), DB_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
  // An empty value alone would pass for a null; the E_FAIL beside it has to win.
  columns_->items[0]->result = E_FAIL;
  columns_->items[0]->value = Variant();
  EXPECT_EQ(rowset.ReadColumnValue(*binding.formula, value, ErrorReporter(nullptr)), DB_FAILED);
  EXPECT_EQ(columns_->searches, 0);
}

TEST_F(RowsetTest, ColumnsAreDescribedInTheTypesThatHostsKnow) {
  Rowset rowset(recordset_, *view_, nullptr, u"");
  const RecordList<DbFieldInfo> fields = rowset.FetchFields();
  ASSERT_EQ(fields.size(), 3U);
  EXPECT_EQ(ViewOf(fields[0].description), u"Key");
  EXPECT_EQ(fields[0].extra36, 9U);
  EXPECT_EQ(fields[1].valueType, DB_TYPE_STRING);
  EXPECT_EQ(fields[2].valueType, DB_TYPE_STRING);

  columns_->items[2]->result = E_FAIL;
  EXPECT_EQ(StatusOf([&] { rowset.FetchFields(); }), DB_FAILED);
}

TEST_F(RowsetTest, AFailingEngineIsNotTakenForARowOrACount) {
  Rowset rowset(recordset_, *view_, nullptr, u"");
  // The mock's other moves and questions return zero by default, which is S_OK, so only the
  // question for the end fails.
  EXPECT_CALL(*recordset_, GetEof(_)).WillRepeatedly(Return(E_FAIL));
  EXPECT_EQ(rowset.Move(DB_MOVE_NEXT), DB_FAILED);
  // A count that the engine does not implement reads as 0, while a real failure throws.
  EXPECT_CALL(*recordset_, GetRecordCount(_)).WillOnce(Return(E_NOTIMPL)).WillOnce(Return(E_FAIL));
  EXPECT_EQ(rowset.CountRecords(), 0U);
  EXPECT_EQ(StatusOf([&] { rowset.CountRecords(); }), DB_FAILED);
}

TEST_F(RowsetTest, ARecordsetIsClosedWhenItsRowsetCannotBeMade) {
  // This takes precedence over the fixture's default. ~Rowset does not run when its constructor
  // throws, so the Close that the fixture expects has to come about on the way out of the
  // constructor.
  EXPECT_CALL(*recordset_, GetFields(_)).WillOnce(Return(E_OUTOFMEMORY));
  EXPECT_THROW(Rowset(recordset_, *view_, nullptr, u""), Failure);
}

}  // namespace
}  // namespace dictdriver::driver
