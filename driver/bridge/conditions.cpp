/*
 * Turns the host's condition tree into engine condition objects. BuildEngineCondition recurses
 * through AND and OR groups and hands each leaf to DescribeLeaf, which sets its field, operator
 * and value. Values become variants that hold scalars, texts, objects or arrays. Nested groups and
 * nested arrays each pass on a depth that is one deeper.
 */
#include "driver/bridge/conditions.h"

#include <utility>

#include "dictionary/model/field.h"
#include "driver/bridge/host_fields.h"
#include "driver/errors/engine_calls.h"
#include "driver/values/variants.h"

namespace dictdriver::driver {
namespace {

using engine::ICondition;
using engine::IEngine;

// Only the type tag changes, with no query for another interface, so the object has to be usable
// as an IDispatch already.
Variant DispatchVariant(RefPtr<Component> object) {
  Variant variant = Variant::Object(std::move(object));
  variant.vt = VT_DISPATCH;
  return variant;
}

// Gives Orders.Id, or just Id when the table name is empty.
CString QualifiedName(const DbFieldInfo* field) {
  CString name(ViewOf(Member(Member(field, &DbFieldInfo::table), &DbTableInfo::name)));
  if (!name.empty()) name += u'.';
  return name.append(ViewOf(Member(field, &DbFieldInfo::name)));
}

Variant SingleValueToEngine(const DbValue* value) {
  switch (KindOf(value)) {
    case DB_VALUE_NONE: return {};
    case DB_VALUE_SCALAR:
      if (std::optional<Variant> scalar = TryDriverValueToVariant(ScalarOf(value))) return std::move(*scalar);
      break;
    case DB_VALUE_FIELD: return Variant::Text(QualifiedName(PayloadOf<DbFieldInfo>(value)));
    case DB_VALUE_PARAMETER:
      return Variant::Text(ViewOf(Member(PayloadOf<DbParameterInfo>(value), &DbParameterInfo::text1)));
    default: break;
  }
  // Reached by kinds not listed above and by scalars without a variant form. Range bounds are
  // converted here too, so a bound that is itself a range or an array fails.
  throw Failure(DB_FAILED);
}

Variant RangeToEngine(const DbRangeValue* bounds, IEngine& engine) {
  RefPtr<engine::IRange> range = Obtain(engine, &IEngine::CreateRange);
  Check(range->SetLowerValue(SingleValueToEngine(Member(bounds, &DbRangeValue::lower))));
  Check(range->SetUpperValue(SingleValueToEngine(Member(bounds, &DbRangeValue::upper))));
  Attempt(range->SetLowerInclusive(Member(bounds, &DbRangeValue::includesLower) != 0));
  Attempt(range->SetUpperInclusive(Member(bounds, &DbRangeValue::includesUpper) != 0));
  return DispatchVariant(std::move(range));
}

}  // namespace

// Relies on the operators being numbered without gaps; a value outside the span becomes equality
// instead of a failure.
DbComparison MapComparison(DbComparison comparison) {
  return comparison >= DB_COMPARE_EQUAL && comparison <= DB_COMPARE_NOT_LIKE ? comparison : DB_COMPARE_EQUAL;
}

Variant ConditionValueToEngine(const DbValue* value, IEngine& engine, Depth depth) {
  switch (KindOf(value)) {
    case DB_VALUE_RANGE: return RangeToEngine(PayloadOf<DbRangeValue>(value), engine);
    case DB_VALUE_ARRAY:
      return ArrayToVariant(
          value, [&](const DbValue* item) { return ConditionValueToEngine(item, engine, depth.Deeper()); });
    default: return SingleValueToEngine(value);
  }
}

RefPtr<ICondition> ConditionBuilder::BuildEngineCondition(const DbConditionNode* node, Depth depth) const {
  const DbNodeKind kind = Member(node, &DbConditionNode::nodeKind);
  Require(kind == DB_NODE_AND || kind == DB_NODE_OR || kind == DB_NODE_LEAF);
  RefPtr<ICondition> built = Obtain(engine_, &IEngine::CreateCondition);
  Check(built->SetKind(kind));
  if (kind == DB_NODE_LEAF) {
    DescribeLeaf(Member(node, &DbConditionNode::condition), *built);
    return built;
  }
  const auto host_children = ListMember(node, &DbConditionNode::childCount, &DbConditionNode::children);
  // A list that does not match its count is refused, since an AND that lost a child would match
  // more rows.
  Require(host_children.size() == Member(node, &DbConditionNode::childCount));
  const auto children = Obtain(*built, &ICondition::GetChildren);
  for (const DbConditionNode* child : host_children) {
    // A child is complete before it is added: for a AND (b OR c), b and c go into the OR before
    // the OR goes into the AND.
    Check(children->Add(BuildEngineCondition(child, depth.Deeper()).get()));
  }
  return built;
}

void ConditionBuilder::DescribeLeaf(const DbFieldCondition* condition, ICondition& leaf) const {
  Check(leaf.SetField(EngineFieldOf(Member(condition, &DbFieldCondition::field)).get()));
  Check(leaf.SetOperator(MapComparison(Member(condition, &DbFieldCondition::comparison))));
  const DbValue* value = Member(condition, &DbFieldCondition::value);
  // A field that is the whole value becomes an engine field object; inside a range or an array it
  // is passed as text, by its qualified name.
  const bool compares_fields = Member(value, &DbValue::kind) == DB_VALUE_FIELD;
  Check(leaf.SetValue(compares_fields ? DispatchVariant(EngineFieldOf(PayloadOf<DbFieldInfo>(value)))
                                      : ConditionValueToEngine(value, engine_)));
}

RefPtr<engine::IField> ConditionBuilder::EngineFieldOf(const DbFieldInfo* field) const {
  return tables_.FindEngineField(ResolveHostField(view_, field, language_).GetPhysicalField());
}

}  // namespace dictdriver::driver
