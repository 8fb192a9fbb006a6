/*
 * Chooses the tables a query has to read and groups them into chains of linked tables. The tables
 * of the requested columns come first, and the links on paths between them may bring in others.
 * Each chain takes its links out of the common list until none touches it, and a wanted table that
 * no chain holds then becomes a chain by itself.
 */
#include "modules/engine/sql/join_plan.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_set>

#include "modules/engine/append_unique.h"
#include "modules/engine/sql/link_paths.h"

namespace dictdriver::engine {
namespace {

using Tables = std::vector<const TableSchema*>;
using TableSet = std::unordered_set<const TableSchema*>;

// The kind of join that brings in `table`: a side keeps its unmatched rows only if every term lets it.
DbJoinKind KindOfJoin(const TableSchema* table, const std::vector<JoinTerm>& terms) {
  // A left outer link from A to B gives a left join when B is new, and a right join when A is.
  // Together with an inner link between the same tables it gives an inner join.
  bool keeps_earlier = true;
  bool keeps_new = true;
  for (const JoinTerm& term : terms) {
    const bool keeps_from = term.kind == DB_JOIN_LEFT_OUTER || term.kind == DB_JOIN_FULL_OUTER;
    const bool keeps_to = term.kind == DB_JOIN_RIGHT_OUTER || term.kind == DB_JOIN_FULL_OUTER;
    const bool forward = term.to.table == table;
    keeps_earlier = keeps_earlier && (forward ? keeps_from : keeps_to);
    keeps_new = keeps_new && (forward ? keeps_to : keeps_from);
  }
  if (keeps_earlier) return keeps_new ? DB_JOIN_FULL_OUTER : DB_JOIN_LEFT_OUTER;
  return keeps_new ? DB_JOIN_RIGHT_OUTER : DB_JOIN_INNER;
}

// A right join is begun from its other end: SQLite makes itself an index only for a left one.
const TableSchema* FirstTable(const JoinTerm& link) {
  return link.kind == DB_JOIN_RIGHT_OUTER ? link.to.table : link.from.table;
}

// Follows the links in their order, taking them out of `links`.
JoinChain TakeChain(std::vector<JoinTerm>& links) {
  JoinChain chain{{.table = FirstTable(links.front())}};
  TableSet joined{chain.front().table};
  const auto touches = [&](const JoinTerm& link) {
    return joined.contains(link.from.table) || joined.contains(link.to.table);
  };
  const auto reaches_out = [&](const JoinTerm& link) {
    return !joined.contains(link.from.table) || !joined.contains(link.to.table);
  };
  for (;;) {
    const auto next = std::find_if(links.begin(), links.end(), touches);
    if (next == links.end()) return chain;
    const TableSchema* table = joined.contains(next->from.table) ? next->to.table : next->from.table;
    joined.insert(table);
    // The new table is already in `joined`, so this step gets every link whose ends are now both
    // present. With links A-B, B-C and A-C, B is joined by the first and C by the other two. Links
    // left over have at most one end in the chain, so the next one found always brings in a new
    // table.
    std::vector<JoinTerm> terms;
    std::remove_copy_if(links.begin(), links.end(), std::back_inserter(terms), reaches_out);
    std::erase_if(links, std::not_fn(reaches_out));
    chain.push_back({table, KindOfJoin(table, terms), terms});
  }
}

}  // namespace

// Without requested columns the plan is empty, and WriteSql then leaves out FROM.
JoinPlan PlanJoins(const Select& select) {
  Tables wanted;
  for (const ColumnRef& column : RequestedColumns(select)) AppendUnique(wanted, column.table);

  JoinPlan plan;
  std::vector<JoinTerm> links = LinksBetween(wanted, select.links);
  while (!links.empty()) plan.push_back(TakeChain(links));

  const Tables linked = TablesOf(plan);
  for (const TableSchema* table : wanted) {
    if (!Contains(linked, table)) plan.push_back({{.table = table}});
  }
  return plan;
}

std::vector<const TableSchema*> TablesOf(const JoinPlan& plan) {
  Tables tables;
  for (const JoinChain& chain : plan) {
    for (const JoinStep& step : chain) tables.push_back(step.table);
  }
  return tables;
}

}  // namespace dictdriver::engine
