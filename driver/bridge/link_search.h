// Joining the tables of a query through tables in between. Query building has no need of this, since it hands
// the engine every link of the dictionary.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "driver/bridge/engine_links.h"

namespace dictdriver::driver {

enum class LinkDirection : bool { kForward, kEither };

// Searches a set of links that could be used. Tables go by their aliases, compared exactly.
class LinkSearch {
 public:
  LinkSearch(std::span<const RefPtr<engine::ILink>> known_links, LinkDirection direction);

  // The first way that a depth-first search finds, with all the links of each step. Nothing when there is
  // none.
  std::optional<EngineLinks> FindPath(const CString& from, const CString& to) const;

  // Gives the query a copy of each link on that way, unless it joins the link's two tables already. False,
  // with the query unchanged, when there is no way or when it needs a new link and `source` allows none.
  bool JoinTables(const CString& from, const CString& to, engine::IQuery& query, engine::ILogon& source,
                  engine::IEngine& engine) const;

  // Joins the first of `tables` with each of the others, and then orders the query's links.
  bool JoinAndOrder(std::span<const CString> tables, LinkOrderFlags flags, engine::IQuery& query,
                    engine::ILogon& source, engine::IEngine& engine) const;

 private:
  struct Step {
    CString to;
    RefPtr<engine::ILink> link;
  };

  std::span<const Step> StepsFrom(const CString& table) const;

  std::unordered_map<CString, std::vector<Step>> steps_;
  LinkDirection direction_;
};

}  // namespace dictdriver::driver
