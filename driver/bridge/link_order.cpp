/*
 * Orders links, given as pairs of table numbers, and returns their positions in the input.
 * Placement first builds a list in which connected links stand together; depending on the flags,
 * that list is then regrouped by join type or walked level by level. The work is done on pointers
 * into the caller's span, which are turned back into positions at the end.
 */
#include "driver/bridge/link_order.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace dictdriver::driver {
namespace {

using Links = std::vector<const LinkShape*>;

bool IsInner(const LinkShape* link) { return link->join == DB_JOIN_INNER; }

size_t CountTables(std::span<const LinkShape> links) {
  size_t count = 0;
  // Table numbers start at 0, so the highest one plus one sizes the vectors that are indexed by
  // table.
  for (const LinkShape& link : links) count = std::max({count, link.from + 1, link.to + 1});
  return count;
}

// Grows a list in which every link is next to a related one.
class Placement {
 public:
  Placement(size_t table_count, bool inner_joins_first)
      : is_source_(table_count), is_target_(table_count), inner_joins_first_(inner_joins_first) {}

  Links PlaceAll(Links pending) && {
    for (size_t placed = 0; !pending.empty();) {
      // True at the start and after a pass that placed nothing: what is left touches no placed
      // link, so its first link starts a new group at the front.
      if (placed == 0) {
        Insert(ordered_.begin(), pending.front());
        pending.erase(pending.begin());
      }
      // Links that do not fit yet wait for the next pass. With 0 to 1, 2 to 3 and 1 to 2, the
      // first pass places 1 to 2, and the second can then place 2 to 3 behind it.
      placed = std::erase_if(pending, [&](const LinkShape* link) { return TryToPlace(link); });
    }
    return std::move(ordered_);
  }

 private:
  using Place = Links::const_iterator;

  bool TryToPlace(const LinkShape* link) {
    // The cases go from the closest relation to the loosest. Sharing just a target is no relation:
    // after 0 to 2, the link 1 to 2 is turned down and later starts a group of its own.
    if (is_source_[link->from]) {
      Insert(AmongSameSource(link), link);
    } else if (is_target_[link->from]) {
      const auto leading_here = Find([&](const LinkShape* other) { return other->to == link->from; });
      const size_t run = (*leading_here)->from;
      // Goes behind the whole run of links that leave the parent table: after 0 to 1 and 0 to 2,
      // the link 1 to 3 comes third and does not split the pair.
      Insert(EndOfRun(leading_here, [&](const LinkShape* other) { return other->from == run; }), link);
    } else if (is_source_[link->to]) {
      // Goes right before the first link that leaves its target, so that it leads into that run.
      Insert(Find([&](const LinkShape* other) { return other->from == link->to; }), link);
    } else {
      return false;
    }
    return true;
  }

  Place AmongSameSource(const LinkShape* link) const {
    const auto same_source = [&](const LinkShape* other) { return other->from == link->from; };
    const auto same_pair = [&](const LinkShape* other) {
      return same_source(other) && other->to == link->to;
    };
    // A link between the same two tables stays with its twin, even where an inner join would
    // otherwise move ahead.
    if (const auto twin = Find(same_pair); twin != ordered_.end()) return EndOfRun(twin, same_pair);
    const bool overtakes_outer_joins = inner_joins_first_ && IsInner(link);
    // When inner joins overtake, the run ends at the first outer join: with inner 0 to 1 and outer
    // 0 to 2 placed, an inner 0 to 3 goes between them.
    return EndOfRun(Find(same_source), [&](const LinkShape* other) {
      return same_source(other) && (!overtakes_outer_joins || IsInner(other));
    });
  }

  Place Find(auto matches) const { return std::find_if(ordered_.begin(), ordered_.end(), matches); }
  Place EndOfRun(Place start, auto belongs) const { return std::find_if_not(start, ordered_.end(), belongs); }

  void Insert(Place place, const LinkShape* link) {
    ordered_.insert(place, link);
    // Both marks must keep up with the list, because TryToPlace dereferences what Find returns on
    // the strength of them.
    is_source_[link->from] = true;
    is_target_[link->to] = true;
  }

  Links ordered_;
  std::vector<bool> is_source_;
  std::vector<bool> is_target_;
  bool inner_joins_first_;
};

// The inner joins keep their original order, and the outer joins that of their placement.
Links SortByJoinType(const Links& original, const Links& placed, bool inner_joins_first) {
  Links sorted;
  std::remove_copy_if(placed.begin(), placed.end(), std::back_inserter(sorted), IsInner);
  // The inserter moves on after each link, so the inner joins keep their order even when they go
  // in at the front.
  std::copy_if(original.begin(), original.end(),
               std::inserter(sorted, inner_joins_first ? sorted.begin() : sorted.end()), IsInner);
  return sorted;
}

// Among the links that leave one table: inner joins on equality, the other inner joins, the outer joins.
void PutInnerJoinsFirst(Links& links) {
  // Both partitions are stable, so links of the same rank stay in the order of their placement.
  const auto outer_joins = std::stable_partition(links.begin(), links.end(), IsInner);
  std::stable_partition(links.begin(), outer_joins,
                        [](const LinkShape* link) { return link->link_operator == DB_LINK_EQUAL; });
}

// Breadth first over the tables.
Links SortByLevel(const Links& placed, size_t table_count, bool inner_joins_first) {
  std::vector<Links> leaving(table_count);
  for (const LinkShape* link : placed) leaving[link->from].push_back(link);

  Links sorted;
  const auto gather = [&](size_t table) {
    // Taking the list out leaves an empty one behind, so each table's links are issued once and a
    // cycle of links comes to an end.
    Links links = std::exchange(leaving[table], {});
    if (inner_joins_first) PutInnerJoinsFirst(links);
    sorted.insert(sorted.end(), links.begin(), links.end());
  };
  // The result doubles as the queue, and this marks how far it has been followed. Placed as 0 to
  // 1, 1 to 3, 0 to 2, the links come out as 0 to 1, 0 to 2, 1 to 3.
  size_t followed = 0;
  for (const LinkShape* root : placed) {
    gather(root->from);
    while (followed < sorted.size()) gather(sorted[followed++]->to);
  }
  return sorted;
}

}  // namespace

std::vector<size_t> OrderLinks(std::span<const LinkShape> links, LinkOrderFlags flags) {
  // The two sorts exclude each other; the empty result tells ReorderLinks to keep the present
  // order.
  if (flags.sort_by_join_type && flags.sort_by_level) return {};
  Links original;
  for (const LinkShape& link : links) original.push_back(&link);

  const size_t table_count = CountTables(links);
  Links ordered = Placement(table_count, flags.inner_joins_first).PlaceAll(original);
  if (flags.sort_by_join_type) ordered = SortByJoinType(original, ordered, flags.inner_joins_first);
  if (flags.sort_by_level) ordered = SortByLevel(ordered, table_count, flags.inner_joins_first);

  std::vector<size_t> positions;
  positions.reserve(ordered.size());
  // Each pointer points into the span's own array, so the difference is the link's position there.
  for (const LinkShape* link : ordered) positions.push_back(link - links.data());
  return positions;
}

}  // namespace dictdriver::driver
