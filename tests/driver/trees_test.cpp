/*
 * Builds small join and condition trees by hand and checks which steps they refuse, how a walk
 * goes through them and what a clone keeps. A walk leaves its state in the tree: each NextLeaf or
 * NextComparison goes on from the last one and yields null at the end. The tables are empty
 * records, told apart only by their addresses.
 */
#include <vector>

#include <gmock/gmock.h>

#include "driver/trees/join_tree.h"
#include "driver/values/value.h"

namespace dictdriver::driver {
namespace {

using enum Side;

TEST(JoinTree, WalksItsTablesFromLeftToRight) {
  const DbTableInfo tables[3] = {};
  auto inner = std::make_unique<JoinTreeNode>();
  // Right before left, since the walk has to follow the sides and not the order of adding.
  inner->AddLeaf(kRight, &tables[1]);
  inner->AddLeaf(kLeft, &tables[0]);
  auto original = std::make_unique<JoinTreeNode>();
  EXPECT_EQ(original->SetCondition(nullptr), TreeStatus::kBadJoinNode);
  original->SetChild(kLeft, std::move(inner));
  original->AddLeaf(kRight, &tables[2]);
  original->SetCondition(std::make_unique<ConditionTreeNode>(DB_LINK_LESS));
  EXPECT_EQ(original->AddLeaf(kRight, &tables[0]), TreeStatus::kBadJoinNode);
  EXPECT_EQ(original->SetTable(&tables[0]), TreeStatus::kBadJoinNode);
  // Leaves the original in the middle of a walk; the clone below still has to start at its first
  // leaf.
  original->NextLeaf();

  const std::unique_ptr<JoinTreeNode> root = original->Clone();
  original.reset();
  EXPECT_EQ(root->GetCondition()->GetOperator(), DB_LINK_LESS);
  EXPECT_EQ(root->GetChildKind(kLeft), JoinTreeNode::ChildKind::kJoin);
  std::vector<const DbTableInfo*> met;
  for (JoinTreeNode* leaf = root->NextLeaf(); leaf; leaf = leaf->NextLeaf()) met.push_back(leaf->GetTable());
  EXPECT_THAT(met, testing::ElementsAre(&tables[0], &tables[1], &tables[2]));
  EXPECT_EQ(root->NextLeaf(), nullptr);

  // Called on one leaf, this frees the whole tree for a new walk: the next two steps from the root
  // meet tables[0] and tables[1].
  root->GetChild(kRight)->ClearVisits();
  root->NextLeaf();
  JoinTreeNode& second = *root->NextLeaf();
  EXPECT_EQ(second.SideBelow(*root), kLeft);
  EXPECT_EQ(second.SideBelow(*second.GetParent()), kRight);
  EXPECT_EQ(second.SideBelow(*root->GetChild(kRight)), std::nullopt);
  EXPECT_EQ(second.AddLeaf(kLeft, &tables[0]), TreeStatus::kBadJoinNode);
}

TEST(ConditionTree, LeadsFromItsComparisonsToTheirFields) {
  const DbFieldInfo field{.size = sizeof field, .name = u"Id"};
  const DbValue field_value{sizeof(DbValue), DB_VALUE_FIELD, DB_TYPE_INT32, &field};
  const DbValue range_value{sizeof(DbValue), DB_VALUE_RANGE, DB_TYPE_INT32, &field};
  auto comparison = std::make_unique<ConditionTreeNode>(DB_LINK_EQUAL);
  EXPECT_EQ(comparison->AddOperand(kLeft, &range_value), TreeStatus::kBadOperand);
  comparison->AddOperand(kLeft, NewValue({DB_TYPE_STRING, u"x"}).get());
  comparison->AddOperand(kRight, &field_value);
  EXPECT_EQ(comparison->SetOperand(&field_value), TreeStatus::kBadConditionNode);
  comparison->SetText(u"x = Id");
  ConditionTreeNode both;
  // The clone has to be taken first, as the move below leaves `comparison` null.
  both.SetChild(kLeft, comparison->Clone());
  both.SetChild(kRight, std::move(comparison));

  for (const Side side : {kLeft, kRight}) {
    const ConditionTreeNode* found = both.NextComparison();
    ASSERT_EQ(found, both.GetChild(side));
    EXPECT_EQ(found->GetText(), u"x = Id");
    EXPECT_EQ(found->GetChildKind(kLeft), ConditionTreeNode::ChildKind::kConstant);
    EXPECT_EQ(found->GetComparedField(kLeft), nullptr);
    EXPECT_EQ(ViewOf(found->GetComparedField(kRight)->name), u"Id");
  }
  EXPECT_EQ(both.NextComparison(), nullptr);
  // Clearing from the left child also empties the text of its sibling.
  both.GetChild(kLeft)->ClearTexts();
  EXPECT_EQ(both.GetChild(kRight)->GetText(), u"");
}

}  // namespace
}  // namespace dictdriver::driver
