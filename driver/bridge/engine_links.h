// Reading the links of an engine query, and putting them in order.
#pragma once

#include <compare>
#include <span>
#include <vector>

#include "driver/bridge/link_order.h"
#include "platform/contracts/engine.h"

namespace dictdriver::driver {

using EngineLinks = std::vector<RefPtr<engine::ILink>>;

// The aliases of a link's two tables.
struct LinkTableNames {
  CString from;
  CString to;

  auto operator<=>(const LinkTableNames&) const = default;
};

RefPtr<engine::ITable> GetLinkEndTable(const RefPtr<Component>& end);
LinkTableNames GetLinkTableNames(engine::ILink& link);

// The links in their new order, without null entries. Empty when they are to stay as they are.
EngineLinks OrderQueryLinks(std::span<const RefPtr<engine::ILink>> links, LinkOrderFlags flags);

// Rearranges a query's own collection.
void ReorderLinks(engine::IList<engine::ILink>& links, LinkOrderFlags flags);

}  // namespace dictdriver::driver
