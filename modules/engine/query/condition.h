// The condition of a query, as the driver describes it.
//
// The setters refuse nothing. The driver drops a condition that it cannot describe, and the query would then
// give too many rows; so a value that makes no sense fails the execution instead.
#pragma once

#include "modules/engine/component_list.h"
#include "modules/engine/sql/select.h"
#include "platform/variant.h"

namespace dictdriver::engine {

class Range final : public Implements<IRange> {
 public:
  // Throws EngineError.
  LiteralRange ToLiteralRange(const ColumnSchema& column) const;

  HRESULT SetLowerValue(const VARIANT& value) override { return Assign(lower_, Variant(value)); }
  HRESULT SetUpperValue(const VARIANT& value) override { return Assign(upper_, Variant(value)); }
  HRESULT SetLowerInclusive(bool inclusive) override { return Assign(includes_lower_, inclusive); }
  HRESULT SetUpperInclusive(bool inclusive) override { return Assign(includes_upper_, inclusive); }

 private:
  Variant lower_;
  Variant upper_;
  bool includes_lower_ = false;
  bool includes_upper_ = false;
};

class Condition final : public Implements<ICondition> {
 public:
  // The result borrows the tables of this condition's fields. Throws EngineError.
  Predicate ToPredicate() const { return ToPredicate(0); }

  HRESULT SetKind(DbNodeKind kind) override { return Assign(kind_, kind); }
  HRESULT SetField(IField* field) override { return Assign(field_, RefPtr<IField>(field)); }
  HRESULT SetOperator(DbComparison comparison) override { return Assign(comparison_, comparison); }
  HRESULT SetValue(const VARIANT& value) override { return Assign(value_, Variant(value)); }
  HRESULT GetChildren(RefPtr<IList<ICondition>>& children) override { return Assign(children, children_); }

 private:
  Predicate ToPredicate(int depth) const;
  Predicate ToLeaf() const;

  DbNodeKind kind_ = DB_NODE_AND;
  RefPtr<IField> field_;
  DbComparison comparison_ = DB_COMPARE_EQUAL;
  Variant value_;
  RefPtr<ComponentList<ICondition>> children_ = MakeRef<ComponentList<ICondition>>();
};

}  // namespace dictdriver::engine
