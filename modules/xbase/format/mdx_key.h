#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/xbase/format/dbf.h"

namespace dictdriver::xbase {

// A record's key in one tag.
struct IndexKey {
  double number = 0;  // of a numeric key, whose stored form does not sort
  std::string stored;

  auto operator<=>(const IndexKey&) const = default;
};

// A key expression that is bound to the columns of a layout, which it borrows.
class KeyFormula {
 public:
  static std::optional<KeyFormula> Parse(std::string_view expression, const DbfLayout& layout);

  ColumnType type() const { return is_number_ ? ColumnType::kNumeric : ColumnType::kCharacter; }
  size_t length() const;
  IndexKey KeyOf(Record record) const;

 private:
  struct Term {
    const Column* column;
    size_t width;
    bool is_converted;  // by STR
  };

  static std::optional<Term> ParseTerm(std::string_view text, const DbfLayout& layout);

  std::vector<Term> terms_;
  bool is_number_ = false;
};

}  // namespace dictdriver::xbase
