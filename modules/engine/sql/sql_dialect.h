// The little that differs between the SQL of one database and the next.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "modules/engine/sql/select.h"

namespace dictdriver::engine {

class SqlDialect {
 public:
  virtual ~SqlDialect() = default;

  // `name` as one identifier, whatever it contains.
  virtual std::string Quote(std::string_view name) const = 0;

  virtual std::string TableName(const TableSchema& table) const = 0;

  // An expression over `name`, which stands for the column, that compares as values of its declared type do.
  virtual std::string Comparable(const std::string& name, const ColumnRef&) const { return name; }

  // A test of the same column that holds unless it reads as null.
  virtual std::string HasValue(const std::string& name, const ColumnRef& column) const {
    return Comparable(name, column) + " IS NOT NULL";
  }

  // An expression with one parameter marker, to which the value will be bound.
  virtual std::string Placeholder(const Literal&) const { return "?"; }
};

std::string QuoteIdentifier(std::string_view name, char quote);

std::string JoinTexts(std::span<const std::string> texts, std::string_view separator);

}  // namespace dictdriver::engine
