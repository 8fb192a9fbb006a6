// Making and combining the records of a query. The driver itself only reads them; this is for code that
// takes the host's part.
#pragma once

#include "dictdriver/query.h"
#include "driver/records/layouts.h"

namespace dictdriver::driver {

template <>
struct Layout<DbFieldCondition> {
  using R = DbFieldCondition;
  static void SetDefaults(R& condition) { condition.comparison = DB_COMPARE_EQUAL; }
  static void Describe(auto& parts) {
    parts.Own(&R::field, &R::value);
    parts.Plain(&R::comparison);
  }
};

// A copy has only the parts that go with its kind.
template <>
struct Layout<DbConditionNode> {
  static void Describe(RecordCopier<DbConditionNode>& parts);
  static void Describe(RecordDestroyer<DbConditionNode>& parts) noexcept;
};

template <>
struct Layout<DbFlaggedFieldReference> {
  using R = DbFlaggedFieldReference;
  static void SetDefaults(R& reference) { reference.flag = 1; }
  static void Describe(auto& parts) {
    parts.Own(&R::field);
    parts.Plain(&R::flag);
  }
};

template <>
struct Layout<DbFieldReference> {
  static void Describe(auto& parts) { parts.Own(&DbFieldReference::field); }
};

// Its link tree is null or a JoinTreeNode.
template <>
struct Layout<DbQueryDefinition> {
  static void Describe(RecordCopier<DbQueryDefinition>& parts);
  static void Describe(RecordDestroyer<DbQueryDefinition>& parts) noexcept;
};

// Both fail with DB_FAILED for null.
void AddChild(DbConditionNode& node, Owned<DbConditionNode> child);
// Makes `node` the combination of itself and a copy of `other`. A side that is of that kind already is merged
// rather than nested.
void Combine(DbConditionNode& node, const DbConditionNode* other, DbNodeKind kind);

}  // namespace dictdriver::driver
