// The order in which a query's links are joined. This is pure arithmetic; engine_links.h reads the links.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "dictdriver/query_codes.h"

namespace dictdriver::driver {

struct LinkShape {
  size_t from;  // tables are numbered from 0, without large gaps
  size_t to;
  DbJoinKind join = DB_JOIN_INNER;
  DbLinkOperator link_operator = DB_LINK_EQUAL;
};

// What the data sources ask for.
struct LinkOrderFlags {
  bool inner_joins_first = false;
  bool sort_by_join_type = false;
  bool sort_by_level = false;
};

// The positions of the links in their new order: each stands next to one that it shares a table with, and a
// later group of connected links goes in front of the earlier ones. Empty when both sorts are asked for.
std::vector<size_t> OrderLinks(std::span<const LinkShape> links, LinkOrderFlags flags);

}  // namespace dictdriver::driver
