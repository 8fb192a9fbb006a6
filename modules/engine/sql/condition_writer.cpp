/*
 * Turns a tree of predicates into the text of a WHERE clause and appends the values to compare
 * with to the caller's list. Inner nodes join the texts of their children. A leaf becomes a match
 * of its column against its operands, negated where the comparison asks for it, together with a
 * test that the column has a value. Markers and values belong together by position alone, so text
 * has to be assembled in the order in which its values are bound.
 */
#include "modules/engine/sql/condition_writer.h"

#include <algorithm>

#include "modules/engine/engine_error.h"

namespace dictdriver::engine {
namespace {

// Decides which operands a comparison can take and how they are written: ranges and IN lists need
// kEquality, while kPrefix and kPattern go through LIKE with an escaped pattern.
enum class Test { kEquality, kOrder, kPrefix, kPattern };

struct ComparisonForm {
  DbComparison code;
  Test test;
  const char* sign;
  // The sign is that of the positive comparison; WriteLeaf puts NOT around the match of all
  // operands together.
  bool negated = false;
};

// A single value is a range of one, and being equal to a range is being in it.
constexpr ComparisonForm kComparisons[] = {
    {DB_COMPARE_EQUAL, Test::kEquality, " = "},
    {DB_COMPARE_NOT_EQUAL, Test::kEquality, " = ", true},
    {DB_COMPARE_LESS, Test::kOrder, " < "},
    {DB_COMPARE_LESS_OR_EQUAL, Test::kOrder, " <= "},
    {DB_COMPARE_GREATER, Test::kOrder, " > "},
    {DB_COMPARE_GREATER_OR_EQUAL, Test::kOrder, " >= "},
    {DB_COMPARE_IN_RANGE, Test::kEquality, " = "},
    {DB_COMPARE_NOT_IN_RANGE, Test::kEquality, " = ", true},
    {DB_COMPARE_STARTS_WITH, Test::kPrefix, " LIKE "},
    {DB_COMPARE_NOT_STARTS_WITH, Test::kPrefix, " LIKE ", true},
    {DB_COMPARE_LIKE, Test::kPattern, " LIKE "},
    {DB_COMPARE_NOT_LIKE, Test::kPattern, " LIKE ", true},
};

constexpr char kAlways[] = "1 = 1";
constexpr char kNever[] = "1 = 0";

// Not the backslash, which some servers also take as an escape inside the literal that names it.
constexpr char kEscape = '!';
// Has to name the same character as kEscape.
constexpr char kEscapeClause[] = " ESCAPE '!'";

const ComparisonForm& FormOf(DbComparison code) {
  for (const ComparisonForm& form : kComparisons) {
    if (form.code == code) return form;
  }
  throw EngineError("A condition has an unknown comparison.", E_INVALIDARG);
}

// For a prefix, wildcards in the text are made literal and one is added at the end: 50%_a! becomes
// 50!%!_a!!%. In a pattern % and _ keep their meaning, and only the escape character is doubled,
// so that it stands for itself.
std::string LikePattern(const std::string& text, Test test) {
  std::string pattern;
  for (const char c : text) {
    if (c == kEscape || (test == Test::kPrefix && (c == '%' || c == '_'))) pattern += kEscape;
    pattern += c;
  }
  return test == Test::kPrefix ? pattern + '%' : pattern;
}

// Long lists are halved, because databases limit the depth of an expression and a flat chain is a deep tree.
std::string Combine(std::span<const std::string> terms, std::string_view word) {
  // `terms` must not be empty, which AllOf and AnyOf see to. 130 terms are split into 65 and 65,
  // and each 65 into 32 and 33, so the brackets are three deep.
  constexpr size_t kLongestChain = 64;
  if (terms.size() == 1) return terms.front();
  if (terms.size() <= kLongestChain) return "(" + JoinTexts(terms, word) + ")";
  const size_t half = terms.size() / 2;
  const std::string halves[] = {Combine(terms.first(half), word), Combine(terms.subspan(half), word)};
  return Combine(halves, word);
}

// No terms means no restriction, so an empty AND holds for every row.
std::string AllOf(std::span<const std::string> terms) {
  return terms.empty() ? kAlways : Combine(terms, " AND ");
}

// With nothing to match, an empty OR holds for no row.
std::string AnyOf(std::span<const std::string> terms) {
  return terms.empty() ? kNever : Combine(terms, " OR ");
}

class ConditionWriter {
 public:
  ConditionWriter(const SqlNames& names, std::vector<Literal>& parameters)
      : names_(names), parameters_(parameters) {}

  std::string Write(const Predicate& predicate) {
    if (predicate.kind == DB_NODE_LEAF) return WriteLeaf(predicate);
    std::vector<std::string> terms;
    WriteTerms(predicate, terms);
    return predicate.kind == DB_NODE_AND ? AllOf(terms) : AnyOf(terms);
  }

 private:
  // Hosts build "a and b and c" as pairs within pairs, and parsers allow few brackets within brackets.
  void WriteTerms(const Predicate& combination, std::vector<std::string>& terms) {
    for (const Predicate& child : combination.children) {
      // A child of the same kind adds its terms to this list: (a AND b) AND c gives a, b, c. An
      // empty one adds nothing, which agrees with the constant it would have been written as.
      if (child.kind == combination.kind) {
        WriteTerms(child, terms);
      } else {
        terms.push_back(Write(child));
      }
    }
  }

  // The test for a value stands outside the NOT, so a null column fails a negated leaf too.
  // Without operands the match is 1 = 0: a positive leaf then holds for no row, a negated one for
  // each row whose column has a value.
  std::string WriteLeaf(const Predicate& leaf) {
    const ComparisonForm& form = FormOf(leaf.comparison);
    const std::string match = IsValueList(leaf, form) ? WriteValueList(leaf) : WriteAlternatives(leaf, form);
    const std::string has_value = names_.dialect().HasValue(names_.Column(leaf.column), leaf.column);
    return "(" + (form.negated ? "NOT (" + match + ")" : match) + " AND " + has_value + ")";
  }

  // One range or column among the operands sends the whole leaf to WriteAlternatives, as does a
  // single value, which needs no list.
  static bool IsValueList(const Predicate& leaf, const ComparisonForm& form) {
    return form.test == Test::kEquality && leaf.operands.size() > 1 &&
           std::all_of(leaf.operands.begin(), leaf.operands.end(),
                       [](const Operand& operand) { return std::holds_alternative<Literal>(operand); });
  }

  std::string WriteValueList(const Predicate& leaf) {
    std::vector<std::string> markers;
    markers.reserve(leaf.operands.size());
    for (const Operand& operand : leaf.operands) markers.push_back(Bind(std::get<Literal>(operand)));
    return Comparable(leaf.column) + " IN (" + JoinTexts(markers, ", ") + ")";
  }

  // The type of each operand picks the overload of Match. Equal to 3 or in the range 5 to 7,
  // bounds included, gives (c = ? OR (c >= ? AND c <= ?)) and binds 3, 5, 7.
  std::string WriteAlternatives(const Predicate& leaf, const ComparisonForm& form) {
    std::vector<std::string> terms;
    terms.reserve(leaf.operands.size());
    for (const Operand& operand : leaf.operands) {
      terms.push_back(
          std::visit([&](const auto& value) { return Match(leaf.column, form, value); }, operand));
    }
    return AnyOf(terms);
  }

  std::string Match(const ColumnRef& column, const ComparisonForm& form, const Literal& value) {
    if (form.test == Test::kEquality || form.test == Test::kOrder) {
      return Comparable(column) + form.sign + Bind(value);
    }
    const std::string pattern = LikePattern(std::get<std::string>(value), form.test);
    return names_.Column(column) + form.sign + Bind(pattern) + kEscapeClause;
  }

  std::string Match(const ColumnRef& column, const ComparisonForm& form, const ColumnRef& other) {
    if (form.test == Test::kEquality || form.test == Test::kOrder) {
      return Comparable(column) + form.sign + Comparable(other);
    }
    // The pattern is in the other column, so the database has to escape it row by row. The escape
    // character comes first: after the wildcards, it would double the marks just added, and 5%
    // would end as 5!!% instead of 5!%.
    std::string pattern = Escaped(names_.Column(other), kEscape);
    if (form.test == Test::kPrefix) pattern = Escaped(Escaped(pattern, '%'), '_') + " || '%'";
    return names_.Column(column) + form.sign + "(" + pattern + ")" + kEscapeClause;
  }

  std::string Match(const ColumnRef& column, const ComparisonForm& form, const LiteralRange& range) {
    if (form.test != Test::kEquality) {
      throw EngineError(column.schema().qualified_name + " can only be in a range or outside it.",
                        E_INVALIDARG);
    }
    // A missing bound adds no term, and a range without either is 1 = 1. The lower bound is bound
    // first, as it is written first.
    const std::string value = Comparable(column);
    std::vector<std::string> terms;
    if (range.lower)
      terms.push_back(value + (range.lower->inclusive ? " >= " : " > ") + Bind(range.lower->value));
    if (range.upper)
      terms.push_back(value + (range.upper->inclusive ? " <= " : " < ") + Bind(range.upper->value));
    return AllOf(terms);
  }

  // `special` goes between single quotes as it is, so it must not be a single quote itself.
  static std::string Escaped(const std::string& expression, char special) {
    return "REPLACE(" + expression + ", '" + special + "', '" + kEscape + special + "')";
  }

  std::string Comparable(const ColumnRef& column) const {
    return names_.dialect().Comparable(names_.Column(column), column);
  }

  std::string Bind(const Literal& value) {
    parameters_.push_back(value);
    return names_.dialect().Placeholder(value);
  }

  const SqlNames& names_;
  std::vector<Literal>& parameters_;
};

}  // namespace

std::string WriteCondition(const Predicate& condition, const SqlNames& names,
                           std::vector<Literal>& parameters) {
  return ConditionWriter(names, parameters).Write(condition);
}

}  // namespace dictdriver::engine
