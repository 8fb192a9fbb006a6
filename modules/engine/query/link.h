/*
 * Holds one join link between two fields as the driver sets it up, and hands it on as a JoinTerm.
 * The setters and getters only move values in and out; the fields are resolved to columns when
 * ToJoinTerm is called, so both ends must be set by then.
 */
#pragma once

#include "modules/engine/component_list.h"
#include "modules/engine/query/table.h"

namespace dictdriver::engine {

class Link final : public Implements<ILink> {
 public:
  // Throws EngineError when an end is missing.
  JoinTerm ToJoinTerm() const { return {ColumnOf(from_.get()), ColumnOf(to_.get()), operator_, kind_}; }

  HRESULT GetFromEnd(RefPtr<Component>& end) override { return Assign(end, from_); }
  HRESULT GetToEnd(RefPtr<Component>& end) override { return Assign(end, to_); }
  HRESULT SetFromField(IField* field) override { return Assign(from_, RefPtr<IField>(field)); }
  HRESULT SetToField(IField* field) override { return Assign(to_, RefPtr<IField>(field)); }
  HRESULT GetOperator(DbLinkOperator& link_operator) override { return Assign(link_operator, operator_); }
  HRESULT SetOperator(DbLinkOperator link_operator) override { return Assign(operator_, link_operator); }
  HRESULT GetJoinKind(DbJoinKind& kind) override { return Assign(kind, kind_); }
  HRESULT SetJoinKind(DbJoinKind kind) override { return Assign(kind_, kind); }

 private:
  // Both ends start out empty, whereas the operator and the kind have defaults: a link given only
  // its two fields is an inner join on equality.
  RefPtr<IField> from_;
  RefPtr<IField> to_;
  DbLinkOperator operator_ = DB_LINK_EQUAL;
  DbJoinKind kind_ = DB_JOIN_INNER;
};

}  // namespace dictdriver::engine
