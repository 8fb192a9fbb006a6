#pragma once

#include "dictdriver/query.h"
#include "driver/bridge/engine_tables.h"
#include "driver/bridge/link_order.h"

namespace dictdriver {
class DictionaryField;
class DictionaryLink;
}  // namespace dictdriver

namespace dictdriver::driver {

// Describes what the host asks of a view to a new engine query. The engine never hears of a formula field: it
// is asked for the database fields that the formula reads.
class QueryBuilder {
 public:
  // `language` is that of the host's user.
  QueryBuilder(engine::IEngine& engine, const EngineTables& tables, const DictionaryView& view,
               TextView language)
      : engine_(engine), tables_(tables), view_(view), language_(language) {}

  RefPtr<engine::IQuery> Build(const DbQueryDefinition& definition, LinkOrderFlags link_order) const;

 private:
  void AddLink(DictionaryLink& link, engine::IList<engine::ILink>& links) const;
  void AddResultFields(const DbQueryDefinition& definition, engine::IList<engine::IField>& fields) const;
  void SetCondition(const DbConditionNode* root, engine::IQuery& query) const;

  engine::IEngine& engine_;
  const EngineTables& tables_;
  const DictionaryView& view_;
  TextView language_;
};

}  // namespace dictdriver::driver
