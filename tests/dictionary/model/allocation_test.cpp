/*
 * Tests what the model allocates: the heap peak of an open that is refused, a row evaluated
 * without allocating, and loads and restores cut short at one allocation after another. The last
 * two raise the number of the failing allocation until the work gets through undisturbed, so each
 * point of failure on the way is tried.
 */
#include <new>
#include <tuple>

#include "dictionary/model/value_provider.h"
#include "formula/core/value.h"
#include "tests/dictionary/model/model_fixture.h"
#include "tests/kit/allocations.h"
#include "tests/kit/table_image.h"

namespace dictdriver {
namespace {

class ModelAllocationTest : public ModelTest {
 protected:
  static kit::DictionaryBuilder ShopWithFormulas() {
    return Shop()
        .AddFormula({u"Net", u"{Orders.Amount} * 2"})
        .AddFormula({u"Gross", u"numberVar sum; sum := sum + {F.Net} + {F.Id}"})
        .AddToDefaultView({u"F", {}, {{u"Id", u"Orders.Id"}, {u"Net", u"@Net"}}})
        .AddView({u"V", {{u"Sums", {}, {{u"Gross", u"@Gross"}}}, {u"Whole", u"Customers"}}});
  }

  // False when `work` makes fewer allocations than that.
  template <typename Work>
  static bool RunOutOfMemory(size_t allocation, Work work) {
    // The failure is armed for as long as this object lives, which covers the whole of the work.
    const kit::FailingAllocation failure(allocation);
    try {
      work();
    } catch (const std::bad_alloc&) {
      return true;
    }
    // The work may have caught the exception itself; that still counts as having run out.
    return failure.HasFailed();
  }
};

// A table of physical tables that has only their ids, each row a few bytes that decode into a whole record.
kit::ContainerImage WithNarrowPhysicalTables(uint32_t count) {
  struct IdOnly {
    uint32_t id;
    auto Columns() { return std::tie(id); }
  };
  const TableSchema& whole = GetTableSchema(TableId::kPhysicalTables);
  // The schema keeps just the first column, matching the single id that IdOnly writes.
  const TableSchema narrow{whole.id, whole.name, whole.number, whole.columns.first(1), whole.tags};
  kit::TableImage table(narrow);
  for (IdOnly row{1}; row.id <= count; ++row.id) table.Add(row);
  kit::ContainerImage image(Shop().Rows());
  // Data and index are replaced together, since both must describe the same rows.
  for (const TableFileKind kind : {TableFileKind::kData, TableFileKind::kIndex}) {
    image.File(TableId::kPhysicalTables, kind) = table.File(kind);
  }
  return image;
}

TEST_F(ModelAllocationTest, AnOpenHoldsNoMoreThanTwiceTheLimit) {
  settings_.Set(platform::kSystemSection, u"ExpansionLimit", u"2");
  const kit::ContainerImage image = WithNarrowPhysicalTables(40000);
  // Begun after the image is built, so that the open is what gets measured. The bound below is 5 *
  // 1048576 = 5242880 bytes.
  const kit::HeapPeak peak;
  EXPECT_FALSE(Open(image));
  EXPECT_LT(peak.Bytes(), size_t{5} << 20);
}

TEST_F(ModelAllocationTest, ARowOfNumbersNeedsNone) {
  struct Row : DSValueProvider {
    CSErrorCode GetFieldValue(const DictionaryField& field, FLHostData& value) override {
      value = field.GetValueType() == DB_TYPE_NUMBER ? FLHostData(100.0) : FLHostData(int64_t{1});
      return CSErrorCode::kOk;
    }
  } row;
  DictionaryFormulaField& column = Column(Load(ShopWithFormulas()), u"Gross");
  ASSERT_EQ(column.Compile(), CSErrorCode::kOk);
  // A first evaluation, outside the count, lets the column set up whatever it keeps between rows.
  column.Evaluate(row);

  const size_t before = kit::AllocationCount();
  column.Evaluate(row);
  EXPECT_EQ(kit::AllocationCount(), before);
  // Numbers are in hundredths: Amount 100.0 is 1, Net is 2, and Id adds 1, so a row adds 3. The
  // variable outlives the row, so two evaluations give 6, held as 600.
  EXPECT_EQ(column.GetResultBuffer()->number(), 600.0);
}

TEST_F(ModelAllocationTest, ALazyLoadThatRunsOutOfMemoryIsMadeGoodByTheNext) {
  const kit::ContainerImage image = ShopWithFormulas().Image();
  const std::vector<std::string> whole = Outline(*Open(image)->GetView(0));
  bool interrupted = true;
  for (size_t allocation = 1; interrupted; ++allocation) {
    // A new dictionary each time, as one that is already partly loaded would need fewer
    // allocations and shift the point of failure.
    const RefPtr<Dictionary> dictionary = Open(image);
    DictionaryView& view = *dictionary->GetView(0);
    interrupted = RunOutOfMemory(allocation, [&] {
      for (const auto& table : view.GetTableList()) table->GetFieldList();
      view.GetLink(0)->Open();
    });
    ASSERT_EQ(Outline(view), whole) << "allocation " << allocation;
    // Gross reaches Orders.Amount through F.Net and Orders.Id through F.Id, hence two fields.
    ASSERT_EQ(Column(*dictionary, u"Gross").CollectDatabaseFields().size(), 2u)
        << "allocation " << allocation;
  }
}

TEST_F(ModelAllocationTest, ARestoreThatRunsOutOfMemoryGivesAllOrNothing) {
  const Bytes saved = Save(*Open(ShopWithFormulas())).value();
  bool interrupted = true;
  for (size_t allocation = 1; interrupted; ++allocation) {
    RefPtr<Dictionary> dictionary;
    interrupted = RunOutOfMemory(allocation, [&] { dictionary = Restore(saved); });
    // A dictionary that came back must save to the same bytes; none may be missing unless an
    // allocation failed.
    ASSERT_TRUE(dictionary ? Save(*dictionary) == saved : interrupted) << "allocation " << allocation;
  }
}

}  // namespace
}  // namespace dictdriver
