// What a query asks for, as plain data. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dictdriver/query_codes.h"
#include "dictdriver/value_types.h"
#include "modules/engine/data_source.h"
#include "modules/engine/rows/moment.h"

namespace dictdriver::engine {

struct ColumnSchema {
  std::string name;
  std::string qualified_name;
  DbValueType type = DB_TYPE_NONE;
  uint32_t byte_size = 0;
};

struct TableSchema {
  DataSource source;
  std::string full_name;  // may have qualifiers, separated by dots
  std::string short_name;
  std::string location;  // of a file table, its path
  std::string alias;
  std::vector<ColumnSchema> columns;
};

// Borrows its table. Tables are told apart by address.
struct ColumnRef {
  const TableSchema* table = nullptr;
  size_t index = 0;

  const ColumnSchema& schema() const { return table->columns[index]; }
  bool operator==(const ColumnRef&) const = default;
};

struct JoinTerm {
  ColumnRef from;
  ColumnRef to;
  DbLinkOperator comparison = DB_LINK_EQUAL;
  DbJoinKind kind = DB_JOIN_INNER;
};

// An exact number that neither an integer nor a double can carry.
struct DecimalText {
  std::string digits;
};

struct TypedMoment {
  Moment moment;
  DbValueType type;
};

using Literal = std::variant<bool, int64_t, double, DecimalText, std::string, TypedMoment>;

struct RangeBound {
  Literal value;
  bool inclusive = false;
};

struct LiteralRange {
  std::optional<RangeBound> lower;
  std::optional<RangeBound> upper;
};

using Operand = std::variant<Literal, ColumnRef, LiteralRange>;

struct Predicate {
  DbNodeKind kind = DB_NODE_AND;
  std::vector<Predicate> children;

  // A leaf holds when its column matches any of the operands; with a negated comparison, none.
  ColumnRef column;
  DbComparison comparison = DB_COMPARE_EQUAL;
  std::vector<Operand> operands;
};

struct Select {
  std::vector<ColumnRef> columns;
  std::vector<JoinTerm> links;  // all that are known, whether this query needs them or not
  std::optional<Predicate> condition;
};

// The columns of the result and of the condition, each once.
std::vector<ColumnRef> RequestedColumns(const Select& select);

}  // namespace dictdriver::engine
