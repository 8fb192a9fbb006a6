// Dates as the host receives them, where the dictionary's calendar and the host's disagree.

#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit {
namespace {

class Dates : public EndToEnd {};

// Before 1582 a dictionary counts leap years as Julian; the host's dates are Gregorian in every year.
TEST_F(Dates, AJulianLeapDayArrivesAsTheFirstOfMarch) {
  dictionary_.AddTable(
      WriteSqliteTable(PathOf("days.sqlite"),
                       {u"Days", {{u"Id", DB_TYPE_INT32}, {u"Day", DB_TYPE_DATE}}, {{"1", "1500-03-01"}}}));
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"{Days.Day} - 1", "1500-03-01"},
      {u"{Days.Day} - 2", "1500-02-28"},
      {u"CDateTime({Days.Day} - 1, CTime(6, 0, 0))", "1500-03-01T06:00:00"},
      {u"CDate(100, 2, 28) + 1", "0100-03-01"},
      {u"CDateTime(CDate(1400, 2, 28) + 1, CTime(23, 59, 59))", "1400-03-01T23:59:59"},
      {u"CDate(1200, 2, 28) + 1", "1200-02-29"},
  };
  HostQuery query{{"Days.Id"}};
  std::string expected = "1";
  for (size_t index = 0; index < std::size(cases); ++index) {
    const CString name = u"F" + IntegerText(static_cast<int64_t>(index));
    dictionary_.AddFormula({name, cases[index].first});
    query.fields.push_back("Computed." + ToUtf8(name));
    expected += "|" + std::string(cases[index].second);
  }
  LogOn();

  EXPECT_EQ(Rows(query), (Lines{expected}));
}

}  // namespace
}  // namespace dictdriver::kit
