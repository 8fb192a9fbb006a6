/*
 * Puts a SELECT statement together from a query and its join plan. The names are settled first and
 * shared by the column list, the joins and the condition, so that all of them use the same
 * aliases. The plan must therefore hold the table of every column in the query, as the one from
 * PlanJoins does.
 */
#include "modules/engine/sql/sql_writer.h"

#include "modules/engine/engine_error.h"
#include "modules/engine/sql/condition_writer.h"
#include "modules/engine/sql/sql_names.h"

namespace dictdriver::engine {
namespace {

const char* JoinKeyword(DbJoinKind kind) {
  switch (kind) {
    case DB_JOIN_LEFT_OUTER: return " LEFT OUTER JOIN ";
    case DB_JOIN_RIGHT_OUTER: return " RIGHT OUTER JOIN ";
    case DB_JOIN_FULL_OUTER: return " FULL OUTER JOIN ";
    default: return " INNER JOIN ";
  }
}

const char* LinkSign(DbLinkOperator comparison) {
  switch (comparison) {
    case DB_LINK_EQUAL: return " = ";
    case DB_LINK_NOT_EQUAL: return " <> ";
    case DB_LINK_LESS: return " < ";
    case DB_LINK_LESS_OR_EQUAL: return " <= ";
    case DB_LINK_GREATER: return " > ";
    case DB_LINK_GREATER_OR_EQUAL: return " >= ";
  }
  throw EngineError("A link has an unknown operator.", E_INVALIDARG);
}

// Joins without brackets group from the left, so each keyword applies to all the tables before it,
// which is how JoinStep defines its kind.
std::string WriteChain(const JoinChain& chain, const SqlNames& names) {
  std::string sql = names.Table(*chain.front().table);
  for (const JoinStep& step : std::span(chain).subspan(1)) {
    std::vector<std::string> terms;
    terms.reserve(step.terms.size());
    for (const JoinTerm& term : step.terms) {
      // The ends keep the link's own order even when the new table is `from`, since turning them
      // round would reverse a sign such as <.
      terms.push_back(names.Column(term.from) + LinkSign(term.comparison) + names.Column(term.to));
    }
    sql += JoinKeyword(step.kind) + names.Table(*step.table) + " ON " + JoinTexts(terms, " AND ");
  }
  return sql;
}

std::string WriteFrom(const JoinPlan& plan, const SqlNames& names) {
  std::vector<std::string> chains;
  for (const JoinChain& chain : plan) {
    // Unbracketed, an outer join would take in the chains before its own.
    const bool bracketed = !chains.empty() && chain.size() > 1;
    // A chain of A alone and one of B and C give A CROSS JOIN (B LEFT OUTER JOIN C ON ...).
    chains.push_back(bracketed ? "(" + WriteChain(chain, names) + ")" : WriteChain(chain, names));
  }
  return JoinTexts(chains, " CROSS JOIN ");
}

// A query for nothing but constant formulas has rows without columns, which SQL cannot say.
std::string WriteColumns(const std::vector<ColumnRef>& columns, const SqlNames& names) {
  std::vector<std::string> texts;
  texts.reserve(columns.size());
  for (const ColumnRef& column : columns) texts.push_back(names.Column(column));
  return texts.empty() ? "1" : JoinTexts(texts, ", ");
}

}  // namespace

SqlStatement WriteSql(const Select& select, const JoinPlan& plan, const SqlDialect& dialect) {
  const SqlNames names(plan, dialect);
  SqlStatement statement{"SELECT " + WriteColumns(select.columns, names)};
  // The plan is empty when no column is requested; SELECT 1 without FROM then yields a single row,
  // unless a condition rules it out.
  if (!plan.empty()) statement.text += " FROM " + WriteFrom(plan, names);
  if (select.condition) {
    statement.text += " WHERE " + WriteCondition(*select.condition, names, statement.parameters);
  }
  return statement;
}

}  // namespace dictdriver::engine
