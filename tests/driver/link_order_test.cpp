#include "driver/bridge/link_order.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace dictdriver::driver {
namespace {

// "12" is an inner join from table 1 to table 2. A further "o" makes it an outer join, and "<" a comparison.
std::string Ordered(const std::string& links, LinkOrderFlags flags) {
  std::istringstream stream(links);
  std::vector<std::string> words;
  std::vector<LinkShape> shapes;
  for (std::string word; stream >> word; words.push_back(word)) {
    shapes.push_back({static_cast<size_t>(word[0] - '0'), static_cast<size_t>(word[1] - '0'),
                      word.ends_with('o') ? DB_JOIN_LEFT_OUTER : DB_JOIN_INNER,
                      word.ends_with('<') ? DB_LINK_LESS : DB_LINK_EQUAL});
  }
  std::string result;
  for (const size_t position : OrderLinks(shapes, flags))
    result += (result.empty() ? "" : " ") + words[position];
  return result;
}

TEST(LinkOrder, FollowsWhatTheSourcesAskFor) {
  const struct {
    const char* links;
    LinkOrderFlags flags;
    const char* expected;
  } cases[] = {
      {"", {}, ""},
      {"23 12", {}, "12 23"},
      {"12 13 12<", {}, "12 12< 13"},
      {"12 13 24 35", {}, "12 13 35 24"},
      {"12 34 45 26", {}, "34 45 12 26"},
      {"12 34 23", {}, "12 23 34"},
      {"12o 13 14o 15", {}, "12o 13 14o 15"},
      {"12o 13 14o 15", {.inner_joins_first = true}, "13 15 12o 14o"},
      {"23 34o 12 01o", {.sort_by_join_type = true}, "01o 34o 23 12"},
      {"23 34o 12 01o", {.inner_joins_first = true, .sort_by_join_type = true}, "23 12 01o 34o"},
      {"12 13 24 35", {.sort_by_level = true}, "12 13 24 35"},
      {"12 21 34", {.sort_by_level = true}, "34 12 21"},
      {"12o 13< 14 26 45", {.inner_joins_first = true, .sort_by_level = true}, "14 13< 12o 45 26"},
      {"23 12", {.sort_by_join_type = true, .sort_by_level = true}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Ordered(c.links, c.flags), c.expected) << "case " << &c - cases;
}

}  // namespace
}  // namespace dictdriver::driver
