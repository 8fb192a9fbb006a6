#include "driver/bridge/link_search.h"

#include <set>
#include <unordered_set>
#include <utility>

#include "driver/bridge/capabilities.h"
#include "driver/errors/engine_collections.h"

namespace dictdriver::driver {
namespace {

using engine::IField;
using engine::ILink;

constexpr TextView kLinksAreReadOnly = u"Links Are Read Only";

RefPtr<ILink> CopyLink(ILink& link, engine::IEngine& engine) {
  RefPtr<ILink> copy = Obtain(engine, &engine::IEngine::CreateLink);
  Check(copy->SetFromField(QueryInterface<IField>(Get(link, &ILink::GetFromEnd)).get()));
  Check(copy->SetToField(QueryInterface<IField>(Get(link, &ILink::GetToEnd)).get()));
  Check(copy->SetOperator(Get(link, &ILink::GetOperator)));
  Check(copy->SetJoinKind(Get(link, &ILink::GetJoinKind)));
  return copy;
}

std::set<LinkTableNames> JoinedPairs(engine::IList<ILink>& links, LinkDirection direction) {
  std::set<LinkTableNames> pairs;
  for (const RefPtr<ILink>& link : ItemsOf(links)) {
    if (!link) continue;
    const LinkTableNames names = GetLinkTableNames(*link);
    pairs.insert(names);
    if (direction == LinkDirection::kEither) pairs.insert({names.to, names.from});
  }
  return pairs;
}

}  // namespace

LinkSearch::LinkSearch(std::span<const RefPtr<ILink>> known_links, LinkDirection direction)
    : direction_(direction) {
  for (const RefPtr<ILink>& link : known_links) {
    if (!link) continue;
    const LinkTableNames names = GetLinkTableNames(*link);
    steps_[names.from].push_back({names.to, link});
    if (direction == LinkDirection::kEither) steps_[names.to].push_back({names.from, link});
  }
}

std::span<const LinkSearch::Step> LinkSearch::StepsFrom(const CString& table) const {
  const auto found = steps_.find(table);
  return found == steps_.end() ? std::span<const Step>() : found->second;
}

std::optional<EngineLinks> LinkSearch::FindPath(const CString& from, const CString& to) const {
  struct Stop {
    const CString* table;
    std::span<const Step> untried;
  };
  std::vector<Stop> way = {{&from, StepsFrom(from)}};
  std::unordered_set<TextView> visited = {from};
  while (!way.empty() && *way.back().table != to) {
    std::span<const Step>& untried = way.back().untried;
    if (untried.empty()) {
      way.pop_back();
      continue;
    }
    const CString& next = untried.front().to;
    untried = untried.subspan(1);
    if (visited.insert(next).second) way.push_back({&next, StepsFrom(next)});
  }
  if (way.empty()) return std::nullopt;

  EngineLinks path;
  for (size_t i = 1; i < way.size(); ++i) {
    for (const Step& step : StepsFrom(*way[i - 1].table)) {
      if (step.to == *way[i].table) path.push_back(step.link);
    }
  }
  return path;
}

bool LinkSearch::JoinTables(const CString& from, const CString& to, engine::IQuery& query,
                            engine::ILogon& source, engine::IEngine& engine) const {
  std::optional<EngineLinks> missing = FindPath(from, to);
  if (!missing) return false;
  const auto links = Obtain(query, &engine::IQuery::GetLinks);
  const std::set<LinkTableNames> joined = JoinedPairs(*links, direction_);
  std::erase_if(*missing,
                [&](const RefPtr<ILink>& link) { return joined.contains(GetLinkTableNames(*link)); });
  if (missing->empty()) return true;

  bool read_only = false;
  StatusOf([&] { read_only = ReadLinkCapabilityFlag(kLinksAreReadOnly, source); });
  if (read_only) return false;
  for (const RefPtr<ILink>& link : *missing) Check(links->Add(CopyLink(*link, engine).get()));
  return true;
}

bool LinkSearch::JoinAndOrder(std::span<const CString> tables, LinkOrderFlags flags, engine::IQuery& query,
                              engine::ILogon& source, engine::IEngine& engine) const {
  for (const CString& table : tables) {
    if (!JoinTables(tables.front(), table, query, source, engine)) return false;
  }
  ReorderLinks(*Obtain(query, &engine::IQuery::GetLinks), flags);
  return true;
}

}  // namespace dictdriver::driver
