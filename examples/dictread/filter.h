#pragma once

#include <optional>
#include <string>

#include "dictdriver/query.h"
#include "examples/dictread/options.h"

namespace dictread {

// One --where. The data sources test database fields; a formula is known only to the driver, row by row, so
// the host has to test it itself.
class Filter {
 public:
  // Throws UsageError for a value that the field cannot hold.
  Filter(DbFieldInfo* field, const Where& where);
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  // The test as the driver takes it.
  DbConditionNode* node() { return &node_; }

  // The same test, of a value as it is printed.
  bool Accepts(const std::string& printed) const;

 private:
  std::string text_;
  std::optional<double> number_;  // for a numeric field

  std::u16string wide_text_;
  DbValue value_;
  DbFieldCondition condition_;
  DbConditionNode node_;
};

}  // namespace dictread
