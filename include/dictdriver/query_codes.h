/* The codes that describe a query's joins and conditions. */
#ifndef DICTDRIVER_QUERY_CODES_H
#define DICTDRIVER_QUERY_CODES_H

#include "dictdriver/base.h"

/* clang-format off */

/* A link leads from one table to another. An outer join keeps the unmatched rows of the side it names. */
DB_ENUM(DbJoinKind, uint32_t) {
  DB_JOIN_INNER = 1,
  DB_JOIN_LEFT_OUTER = 2,  /* the from-table */
  DB_JOIN_RIGHT_OUTER = 4, /* the to-table */
  DB_JOIN_FULL_OUTER = 8
};

/* The from-field stands on the left. Several links between two tables are one composite key. */
DB_ENUM(DbLinkOperator, uint32_t) {
  DB_LINK_EQUAL = 4,
  DB_LINK_NOT_EQUAL = 8,
  DB_LINK_LESS = 16,
  DB_LINK_LESS_OR_EQUAL = 32,
  DB_LINK_GREATER = 64,
  DB_LINK_GREATER_OR_EQUAL = 128
};

DB_ENUM(DbNodeKind, uint32_t) {
  DB_NODE_NONE = 0,
  DB_NODE_AND = 1, /* without children, holds for every row */
  DB_NODE_OR = 2,  /* without children, holds for none */
  DB_NODE_LEAF = 3
};

/*
 * How a leaf compares its field, on the left, with its value.
 *
 * An array means "any of"; with a negated comparison, "none of". A null, whether in the field or as the
 * value, matches nothing, negated or not. A range's flags say whether it includes its bounds, and an empty
 * bound leaves that end open. Letter case counts. In a pattern, % stands for any run of characters and _ for
 * one character. The value is converted to the field's type, and may be a text: "2.5", "true",
 * "2024-02-28T13:05:00". One that does not convert fails the query.
 */
DB_ENUM(DbComparison, uint32_t) {
  DB_COMPARE_EQUAL = 1,
  DB_COMPARE_NOT_EQUAL = 2,
  DB_COMPARE_LESS = 3,
  DB_COMPARE_LESS_OR_EQUAL = 4,
  DB_COMPARE_GREATER = 5,
  DB_COMPARE_GREATER_OR_EQUAL = 6,
  DB_COMPARE_IN_RANGE = 7,
  DB_COMPARE_NOT_IN_RANGE = 8,
  DB_COMPARE_STARTS_WITH = 9,
  DB_COMPARE_NOT_STARTS_WITH = 10,
  DB_COMPARE_LIKE = 11,
  DB_COMPARE_NOT_LIKE = 12
};

/* clang-format on */

#endif
