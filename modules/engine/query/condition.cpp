/*
 * Translates the driver's tree of conditions into a tree of Predicates. ToPredicate descends
 * through AND and OR nodes and leaves each leaf to ToLeaf, where AddOperands sorts the value into
 * literals, ranges and other columns. Because the setters accept anything, bad kinds and values
 * surface here as EngineError.
 */
#include "modules/engine/query/condition.h"

#include <span>

#include "modules/engine/query/literals.h"
#include "modules/engine/query/table.h"

namespace dictdriver::engine {
namespace {

// Bounds the recursion and so the use of the stack. The root has depth 0, so 2001 nested levels
// pass and the next one throws.
constexpr int kMaxDepth = 2000;

bool IsNull(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

// Relies on the pattern comparisons being adjacent in the enumeration.
bool MatchesPatterns(DbComparison comparison) {
  return comparison >= DB_COMPARE_STARTS_WITH && comparison <= DB_COMPARE_NOT_LIKE;
}

void AddOperands(const VARIANT& value, Predicate& leaf) {
  const ColumnSchema& column = leaf.column.schema();
  // Nulls add no operand, also within an array: {1, null, 3} yields two operands.
  if (IsNull(value)) return;
  if (value.vt == (VT_ARRAY | VT_VARIANT)) {
    if (!value.parray) return;
    const std::span items(static_cast<const VARIANT*>(value.parray->data), value.parray->count);
    for (const VARIANT& item : items) AddOperands(item, leaf);
  } else if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) {
    // A pattern stays text whatever the column's type, as "1%" could not be converted to a number.
    const DbValueType type = MatchesPatterns(leaf.comparison) ? DB_TYPE_STRING : column.type;
    leaf.operands.emplace_back(ToLiteral(value, type, column.qualified_name));
  } else if (const auto* range = dynamic_cast<const Range*>(value.punkVal)) {
    leaf.operands.emplace_back(range->ToLiteralRange(column));
  } else {
    leaf.operands.emplace_back(ColumnOf(value.punkVal));
  }
}

}  // namespace

LiteralRange Range::ToLiteralRange(const ColumnSchema& column) const {
  // An empty or null bound leaves that side open: a lower value of 5 without an upper one gives
  // {5, nothing}.
  const auto bound = [&](const VARIANT& value, bool inclusive) -> std::optional<RangeBound> {
    if (IsNull(value)) return std::nullopt;
    return RangeBound{ToLiteral(value, column.type, column.qualified_name), inclusive};
  };
  return {bound(lower_, includes_lower_), bound(upper_, includes_upper_)};
}

Predicate Condition::ToPredicate(int depth) const {
  if (depth > kMaxDepth) throw EngineError("The condition is nested too deeply.", E_INVALIDARG);
  if (kind_ == DB_NODE_LEAF) return ToLeaf();
  if (kind_ != DB_NODE_AND && kind_ != DB_NODE_OR) {
    throw EngineError("A condition is of an unknown kind.", E_INVALIDARG);
  }
  Predicate combination{.kind = kind_};
  combination.children.reserve(children_->items().size());
  for (const RefPtr<ICondition>& child : children_->items()) {
    // Children are converted in list order, and a failure in one of them abandons the whole tree.
    combination.children.push_back(Own<Condition>(child.get()).ToPredicate(depth + 1));
  }
  return combination;
}

Predicate Condition::ToLeaf() const {
  // Negated or not, a comparison with null holds for no row, just as "equal to any of none" does.
  Predicate leaf{.kind = DB_NODE_LEAF,
                 .column = ColumnOf(field_.get()),
                 .comparison = IsNull(value_) ? DB_COMPARE_EQUAL : comparison_};
  AddOperands(value_, leaf);
  return leaf;
}

}  // namespace dictdriver::engine
