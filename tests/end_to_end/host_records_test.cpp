// Records with nulls in them, and records that are shorter than the driver's, in the middle of a real query.

#include <cstring>
#include <functional>

#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit {
namespace {

// Each case builds sound records, spoils one pointer or size in them and hands them to the driver.
// The shortened copies belong to the fixture, since the driver reads them after the case's
// function has returned.
class SpoiledRecords : public EndToEnd {
 protected:
  SpoiledRecords() { dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People())); }

  // A copy that ends where its size says, so that the sanitizer sees any read beyond.
  template <typename Record>
  Record* CutAt(size_t size, Record* record) {
    // Set before copying, so that the copy states its own length. The size must reach past this
    // member and not beyond the record.
    record->size = static_cast<uint32_t>(size);
    Bytes& copy = copies_.emplace_back(size);
    std::memcpy(copy.data(), record, size);
    return reinterpret_cast<Record*>(copy.data());
  }

  HostRecords records_;
  std::vector<Bytes> copies_;
};

TEST_F(SpoiledRecords, AtLogon) {
  // The order matters: the dictionary is item 1, and without it there is no logon. Item 0 means
  // nothing to the driver, so a spoiled one is passed over and the logon succeeds.
  const HostProperties properties = {TextProperty(u"Other", "x"), DictionaryAt(WriteDictionary())};
  const std::pair<DbStatus, std::function<void(DbLogonInfo*&)>> cases[] = {
      {DB_INVALID_ARGUMENT, [](auto& info) { info = nullptr; }},
      {DB_INVALID_LOGON, [](auto& info) { info->properties = nullptr; }},
      {DB_INVALID_LOGON, [](auto& info) { info->properties->items = nullptr; }},
      {DB_INVALID_LOGON, [](auto& info) { info->properties->items[1]->value = nullptr; }},
      {DB_INVALID_LOGON, [](auto& info) { info->properties->items[1]->value->payload = nullptr; }},
      {DB_INVALID_LOGON, [&](auto& info) { info = CutAt(offsetof(DbLogonInfo, properties), info); }},
      {DB_OK, [&](auto& info) { info = CutAt(offsetof(DbLogonInfo, logonData), info); }},
      {DB_OK, [](auto& info) { info->properties->items[0] = nullptr; }},
      {DB_OK, [](auto& info) { info->properties->items[0]->name = nullptr; }},
      {DB_OK,
       [&](auto& info) {
         info->properties->items[0] = CutAt(offsetof(DbProperty, value), info->properties->items[0]);
       }},
      {DB_OK, [](auto& info) { info->logonDataLength = 100; }},
  };

  for (const auto& test : cases) {
    // New records and a new session for each case, so that neither damage nor a logon is carried
    // over.
    DbLogonInfo* info = records_.LogonInfo(properties);
    test.second(info);
    EXPECT_EQ(HostSession().LogOn(info), test.first) << "case " << &test - cases;
  }
}

TEST_F(SpoiledRecords, AmongTheFieldsFailTheBuildAndLeaveNothingToExecute) {
  LogOn();
  const std::function<void(DbQueryDefinition*&)> cases[] = {
      [](auto& query) { query = nullptr; },
      [](auto& query) { query->fields = nullptr; },
      [](auto& query) { query->fields[1] = nullptr; },
      [](auto& query) { query->fields[1]->table = nullptr; },
      [](auto& query) { query->fields[1]->name = nullptr; },
      [&](auto& query) { query = CutAt(offsetof(DbQueryDefinition, fields), query); },
      [&](auto& query) { query->fields[1] = CutAt(offsetof(DbFieldInfo, name), query->fields[1]); },
  };

  for (const auto& spoil : cases) {
    SCOPED_TRACE(&spoil - cases);
    DbQueryDefinition* query = records_.Query({{"People.Id", "People.Name"}});
    // The sound query must open first. That leaves a built query behind, which the spoiled one
    // must not fall back on when it is executed below.
    ASSERT_EQ(session_.Open(query).outcome(), DB_OK);
    spoil(query);
    EXPECT_EQ(session_.Open(query).outcome(), DB_FAILED);
    DbRowset* rowset = nullptr;
    // Calls the export directly with the same spoiled definition, as a host might that ignored the
    // failed build.
    EXPECT_EQ(Call(Driver().DbExecuteQuery, session_.handle(), 0, query, 0, 0, 0, &rowset, 0), DB_FAILED);
  }
}

TEST_F(SpoiledRecords, InTheConditionDropIt) {
  LogOn();
  const HostCondition first =
      HostCondition::All({HostCondition::Leaf("People.Id", DB_COMPARE_EQUAL, HostValue::Integer(1))});
  // One case makes the root its own child, and the driver has to come to an end on that circle as
  // well.
  const std::function<void(DbConditionNode*&)> cases[] = {
      [](auto& root) { root->children = nullptr; },
      [](auto& root) { root->children[0] = nullptr; },
      [](auto& root) { root->children[0] = root; },
      [](auto& root) { root->children[0]->condition = nullptr; },
      [](auto& root) { root->children[0]->condition->field = nullptr; },
      [&](auto& root) { root->children[0] = CutAt(offsetof(DbConditionNode, condition), root->children[0]); },
  };

  for (const auto& spoil : cases) {
    DbQueryDefinition* query = records_.Query({{"People.Name"}, first});
    spoil(query->firstCondition);
    // The sound condition would leave Ada alone, so seeing Bo too shows that the condition was
    // dropped and the query still ran.
    EXPECT_EQ(session_.Open(query).Rows(), (Lines{"Ada", "Bo"})) << "case " << &spoil - cases;
  }
}

}  // namespace
}  // namespace dictdriver::kit
