#include "modules/engine/query/query.h"

#include <algorithm>

#include "modules/engine/append_unique.h"
#include "modules/engine/odbc/odbc_query.h"
#include "modules/engine/query/condition.h"
#include "modules/engine/query/link.h"
#include "modules/engine/rows/recordset.h"
#include "modules/engine/sqlite/sqlite_query.h"

namespace dictdriver::engine {
namespace {

Server ServerOf(const TableSchema& table) {
  const Server* server = std::get_if<Server>(&table.source);
  return server ? *server : nullptr;
}

// Null when all the tables are in files.
Server CommonServer(const std::vector<const TableSchema*>& tables) {
  if (tables.empty()) return nullptr;
  Server server = ServerOf(*tables.front());
  for (const TableSchema* table : tables) {
    if (ServerOf(*table) == server) continue;
    throw EngineError("A query cannot mix a database server with another data source, as " +
                      tables.front()->alias + " and " + table->alias + " would.");
  }
  return server;
}

std::unique_ptr<RowSource> Run(const Select& select) {
  const JoinPlan plan = PlanJoins(select);
  const Server server = CommonServer(TablesOf(plan));
  return server ? RunOnServer(server, select, plan) : RunInSqlite(select, plan);
}

class Query final : public Implements<IQuery> {
 public:
  HRESULT GetResultFields(RefPtr<IList<IField>>& fields) override { return Assign(fields, fields_); }
  HRESULT GetLinks(RefPtr<IList<ILink>>& links) override { return Assign(links, links_); }
  HRESULT SetCondition(ICondition* condition) override {
    return Assign(condition_, RefPtr<ICondition>(condition));
  }

  // Always waits for the first row.
  HRESULT Execute(ExecuteOption, RefPtr<IRecordset>& recordset) override {
    return Reporting([&] {
      const Select select = ToSelect();
      recordset = NewRecordset(select.columns, Run(select));
    });
  }

 private:
  Select ToSelect() const {
    Select select;
    for (const RefPtr<IField>& field : fields_->items()) AppendUnique(select.columns, ColumnOf(field.get()));
    for (const RefPtr<ILink>& link : links_->items())
      select.links.push_back(Own<Link>(link.get()).ToJoinTerm());
    if (condition_) select.condition = Own<Condition>(condition_.get()).ToPredicate();
    return select;
  }

  RefPtr<ComponentList<IField>> fields_ = MakeRef<ComponentList<IField>>();
  RefPtr<ComponentList<ILink>> links_ = MakeRef<ComponentList<ILink>>();
  RefPtr<ICondition> condition_;
};

}  // namespace

RefPtr<IQuery> NewQuery() { return MakeRef<Query>(); }

}  // namespace dictdriver::engine
