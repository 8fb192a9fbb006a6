#include <cstddef>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "driver/records/query_records.h"
#include "driver/sql_command.h"
#include "driver/trees/join_tree.h"
#include "driver/values/parameter_values.h"
#include "driver/values/value.h"

namespace dictdriver::driver {
namespace {

// Copies a record of which only `size` bytes exist, so that the sanitizers see any read beyond them.
template <typename Record>
Owned<Record> CopyOfShortened(Record record, size_t size) {
  record.size = static_cast<uint32_t>(size);
  const auto bytes = std::make_unique<std::byte[]>(size);
  std::memcpy(bytes.get(), &record, size);
  return CopyRecord(reinterpret_cast<const Record*>(bytes.get()));
}

TEST(Records, ACopyTakesOnlyTheMembersThatItsSourceHasWhole) {
  const uint8_t data[] = {1, 2, 3};
  const char16_t* extra[] = {u"a", nullptr};
  const DbTableInfo table{.name = u"Orders",
                          .extraCount = 2,
                          .extraTexts = extra,
                          .optionalText1 = u"one",
                          .optionalFlag = 1,
                          .optionalText2 = u"two",
                          .extraData = data,
                          .extraDataLength = 3};

  const auto cut = CopyOfShortened(table, offsetof(DbTableInfo, optionalText2) + 1);
  EXPECT_EQ(cut->size, sizeof(DbTableInfo));
  EXPECT_EQ(ViewOf(cut->optionalText1), u"one");
  EXPECT_EQ(cut->optionalFlag, 1);
  EXPECT_EQ(cut->optionalText2, nullptr);
  EXPECT_EQ(CopyOfShortened(table, offsetof(DbTableInfo, ownsExtraData))->extraData, nullptr);
  EXPECT_EQ(CopyOfShortened(table, sizeof(uint32_t))->kind, DB_TABLE_PLAIN);

  const auto whole = CopyOfShortened(table, sizeof table);
  EXPECT_NE(whole->name, table.name);
  EXPECT_EQ(ViewOf(whole->extraTexts[0]), u"a");
  EXPECT_EQ(whole->extraTexts[1], nullptr);
  EXPECT_EQ(whole->extraData[2], 3);
  EXPECT_TRUE(whole->ownsExtraData);

  const DbParameterInfo parameter{.tailFlags = {1, 2, 3, 4, 5, 6}};
  const auto flags = CopyOfShortened(parameter, offsetof(DbParameterInfo, tailFlags) + 3 * sizeof(uint16_t));
  EXPECT_EQ(flags->tailFlags[2], 3);
  EXPECT_EQ(flags->tailFlags[3], 0);

  EXPECT_NE(CopyRecord<DbLogonInfo>(nullptr)->properties, nullptr);
}

TEST(Records, ACopiedValueHasNoGaps) {
  DbRangeValue range{.size = sizeof range, .includesUpper = 1};
  DbValue range_value{sizeof(DbValue), DB_VALUE_RANGE, DB_TYPE_DATE, &range};
  DbValue* items[] = {nullptr, &range_value};
  const DbValueArray array{sizeof array, 2, items};
  const DbValue value{sizeof value, DB_VALUE_ARRAY, DB_TYPE_DATE, &array};

  const Owned<DbValue> copy = CopyRecord(&value);
  const auto copied = ItemsOf(PayloadOf<DbValueArray>(copy.get()));
  ASSERT_EQ(copied.size(), 2U);
  EXPECT_EQ(copied[0]->type, DB_TYPE_NONE);
  EXPECT_EQ(PayloadOf<DbRangeValue>(copied[1])->lower->type, DB_TYPE_DATE);
  EXPECT_EQ(PayloadOf<DbRangeValue>(copied[1])->includesUpper, 1);

  const DbValue unknown{sizeof unknown, DbValueKind{6}, DB_TYPE_INT8, &array};
  EXPECT_EQ(Assign(*copy, &unknown), DB_FAILED);
  EXPECT_EQ(copy->kind, DB_VALUE_NONE);
}

TEST(Records, AValueThatContainsItselfIsRefused) {
  DbValue value{sizeof value, DB_VALUE_ARRAY, DB_TYPE_NONE};
  DbValue* items[] = {&value, &value};
  const DbValueArray array{sizeof array, 2, items};
  value.payload = &array;
  EXPECT_EQ(StatusOf([&] { CopyRecord<DbValue>(&value); }), DB_INVALID_ARGUMENT);
}

Owned<DbConditionNode> Leaf(DbComparison comparison) {
  Owned<DbConditionNode> leaf = NewRecord<DbConditionNode>();
  leaf->nodeKind = DB_NODE_LEAF;
  leaf->condition = NewRecord<DbFieldCondition>().release();
  leaf->condition->comparison = comparison;
  return leaf;
}

std::string Written(const DbConditionNode& node) {
  if (node.nodeKind == DB_NODE_LEAF) return std::to_string(node.condition->comparison);
  std::string text = node.nodeKind == DB_NODE_AND ? "and(" : "or(";
  for (const DbConditionNode* child : std::span(node.children, node.childCount)) text += Written(*child);
  return text + ")";
}

TEST(Records, CombiningMergesLikeKindsAndNestsOthers) {
  Owned<DbQueryDefinition> query = NewRecord<DbQueryDefinition>();
  query->firstCondition = Leaf(DB_COMPARE_EQUAL).release();
  DbConditionNode& root = *query->firstCondition;
  Combine(root, Leaf(DB_COMPARE_NOT_EQUAL).get(), DB_NODE_AND);
  Combine(root, &root, DB_NODE_AND);
  Combine(root, Leaf(DB_COMPARE_LESS).get(), DB_NODE_OR);
  EXPECT_EQ(StatusOf([&] { Combine(root, nullptr, DB_NODE_AND); }), DB_FAILED);

  auto joins = std::make_unique<JoinTreeNode>();
  joins->SetName(u"joins");
  query->linkTree = joins.release();
  const auto copy = CopyRecord<DbQueryDefinition>(query.get());
  query.reset();
  EXPECT_EQ(Written(*copy->firstCondition), "or(and(1212)3)");
  EXPECT_EQ(static_cast<const JoinTreeNode*>(copy->linkTree)->GetName(), u"joins");
}

TEST(Records, ParametersHaveDefaultValues) {
  const auto default_text = [](DbValueType type) {
    return ToString(MakeDefaultDbValue({.size = sizeof(DbParameterInfo), .valueType = type}).get());
  };
  EXPECT_EQ(default_text(DB_TYPE_STRING), u" ");
  EXPECT_EQ(default_text(DB_TYPE_DECIMAL), u"0");
  EXPECT_EQ(default_text(DB_TYPE_NUMBER), u"0.00");
  EXPECT_EQ(default_text(DB_TYPE_DATE), u"1/1/1900");
}

TEST(SqlCommand, IsAssembledFromTheClausesThatItHas) {
  using enum SqlCommand::LineBreaks;
  SqlCommand command{.from = u"t", .order_by = u"b"};
  EXPECT_EQ(command.GetCommandText(kNone), std::nullopt);
  command.select_list = u"a";
  EXPECT_EQ(command.GetCommandText(kNone), u" SELECT a FROM   t ORDER BY b");
  EXPECT_EQ(command.GetCommandText(kBeforeEachClause), u"\r\n SELECT a\r\n FROM   t\r\n ORDER BY b");
  command.whole_text = u"call p";
  EXPECT_EQ(command.GetCommandText(kBeforeEachClause), u"\r\ncall p");
}

}  // namespace
}  // namespace dictdriver::driver
