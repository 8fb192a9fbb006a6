/*
 * Links tables in the dictionary and checks which rows a query over them returns. The tests cover
 * the kinds of join, keys of several fields, tables that are pulled in only because they lie
 * between others, outer joins in a chain, and a table joined to itself. Most tables hold a single
 * Key column, so an expected line such as "2|null" shows directly which keys met and which side
 * was kept.
 */
#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit {
namespace {

DataTable Keys(const CString& name, std::initializer_list<Datum> keys) {
  DataTable table{name, {{u"Key", DB_TYPE_INT32}}};
  for (const Datum& key : keys) table.rows.push_back({key});
  return table;
}

LinkPlan ByKey(const CString& from, const CString& to, LinkJoin join = LinkJoin::kInner) {
  return {from, {u"Key"}, to, {u"Key"}, join};
}

TEST_P(Queries, JoinInEveryKindAndWithEveryOperator) {
  // A null key matches nothing, not even with kNotEqual, and survives only where an outer join
  // keeps its side. Key 4 has no equal but is greater than both 2 and 3.
  const std::pair<LinkJoin, Lines> cases[] = {
      {LinkJoin::kInner, {"2|2"}},
      {LinkJoin::kLeftOuter, {"2|2", "4|null", "null|null"}},
      {LinkJoin::kRightOuter, {"2|2", "null|3"}},
      {LinkJoin::kFullOuter, {"2|2", "4|null", "null|3", "null|null"}},
      {LinkJoin::kGreater, {"4|2", "4|3"}},
      {LinkJoin::kLess, {"2|3"}},
      {LinkJoin::kGreaterOrEqual, {"2|2", "4|2", "4|3"}},
      {LinkJoin::kLessOrEqual, {"2|2", "2|3"}},
      {LinkJoin::kNotEqual, {"2|3", "4|2", "4|3"}},
  };
  Add(Keys(u"From", {"2", "4", kNull}));
  const TablePlan to = GetParam().store(folder_.path(), Keys(u"To", {"2", "3"}));
  dictionary_.AddTable(to);

  for (const auto& [join, expected] : cases) {
    const std::string name = "join " + std::to_string(static_cast<int>(join)) + ".dc5";
    // The link goes into a copy of the builder, so each dictionary has exactly one link and
    // dictionary_ stays without any.
    DictionaryBuilder(dictionary_).AddLink(ByKey(u"From", u"To", join)).WriteTo(PathOf(name));
    HostProperties properties = GetParam().credentials();
    properties.push_back(DictionaryAt(PathOf(name)));
    HostSession session;
    Require(session.LogOn(properties));
    EXPECT_EQ(Rows(session, {{"From.Key", "To.Key"}}), expected) << name;
  }
}

TEST_P(Queries, JoinOnACompositeKey) {
  const std::vector<ColumnPlan> columns = {
      {u"Day", DB_TYPE_DATE}, {u"Code", DB_TYPE_STRING, 4}, {u"Id", DB_TYPE_INT32}};
  Add({u"Plans", columns, {{"2024-01-01", "a", "1"}, {"2024-01-01", "b", "2"}, {"2024-01-02", "a", "3"}}});
  // The second fact shares its day with plan 3 and its code with plan 2, but both fields must
  // match in one row, so it joins neither.
  Add({u"Facts", columns, {{"2024-01-01", "b", "10"}, {"2024-01-02", "b", "20"}}});
  dictionary_.AddLink({u"Plans", {u"Day", u"Code"}, u"Facts", {u"Day", u"Code"}, LinkJoin::kLeftOuter});
  LogOn();

  EXPECT_EQ(Rows({{"Plans.Id", "Facts.Id"}}), (Lines{"1|null", "2|10", "3|null"}));
}

TEST_P(Queries, JoinOnlyTheTablesThatAreNeededAndThoseBetweenThem) {
  Add(Keys(u"A", {"1", "2", "3"}));
  Add(Keys(u"B", {"2", "3"}));
  Add(Keys(u"C", {"1", "2", "3"}));
  Add(Keys(u"Empty", {}));
  Add(Keys(u"Apart", {"8", "9"}));
  // Empty is linked to B by an inner join, so joining it without need would leave no rows at all.
  dictionary_.AddLink(ByKey(u"B", u"C")).AddLink(ByKey(u"B", u"Empty")).AddLink(ByKey(u"A", u"B"));
  LogOn();

  // Key 1 is missing from B and would be lost if B were joined here.
  EXPECT_EQ(Rows({{"A.Key"}}), (Lines{"1", "2", "3"}));
  // A and C have no link of their own; the path runs through B, which drops key 1.
  EXPECT_EQ(Rows({{"C.Key", "A.Key"}}), (Lines{"2|2", "3|3"}));
  EXPECT_EQ(Rows({{"A.Key"}, HostCondition::Leaf("C.Key", DB_COMPARE_LESS, HostValue::Integer(3))}),
            Lines{"2"});
  // Without a link between them, the two tables give every combination, 2 * 2 = 4 rows.
  EXPECT_EQ(Rows({{"B.Key", "Apart.Key"}}), (Lines{"2|8", "2|9", "3|8", "3|9"}));
}

TEST_P(Queries, JoinKeepsTheSideThatItsLinkNamesWhicheverTableComesFirst) {
  Add(Keys(u"A", {"1", "2"}));
  Add(Keys(u"B", {"1", "2"}));
  Add(Keys(u"C", {"2", "3"}));
  // The first link keeps C, the second keeps B. C's key 3 therefore stays with nulls beside it,
  // while B's key 1 goes because C has no match for it.
  dictionary_.AddLink(ByKey(u"C", u"B", LinkJoin::kLeftOuter))
      .AddLink(ByKey(u"A", u"B", LinkJoin::kRightOuter));
  LogOn();

  EXPECT_EQ(Rows({{"A.Key", "B.Key", "C.Key"}}), (Lines{"2|2|2", "null|null|3"}));
}

TEST_P(Queries, OneTableJoinsItselfUnderASecondName) {
  const DataTable staff{
      u"Staff", {{u"Id", DB_TYPE_INT32}, {u"Boss", DB_TYPE_INT32}}, {{"1", kNull}, {"2", "1"}, {"3", "2"}}};
  TablePlan bosses = Add(staff);
  // The source may be found by the table's name alone. That name is about to change, so the stored
  // one has to be written down first.
  if (bosses.source.location.file_name.empty()) bosses.source.location.file_name = bosses.name;
  bosses.name = u"Their (Bosses)";
  dictionary_.AddTable(bosses).AddLink({u"Staff", {u"Boss"}, bosses.name, {u"Id"}});
  LogOn();

  EXPECT_EQ(Rows({{"Staff.Id", "Their (Bosses).Id", "Their (Bosses).Boss"}}), (Lines{"2|1|null", "3|2|1"}));
}

}  // namespace
}  // namespace dictdriver::kit
