/*
 * Translates between the engine's links and the plain shapes that OrderLinks works on.
 * OrderQueryLinks numbers the tables by alias, has the shapes ordered and maps the resulting
 * positions back to links. ReorderLinks writes that order into the query's collection, unless the
 * result is empty.
 */
#include "driver/bridge/engine_links.h"

#include <unordered_map>

#include "driver/errors/engine_collections.h"

namespace dictdriver::driver {

using engine::ILink;
using engine::ITable;

RefPtr<ITable> GetLinkEndTable(const RefPtr<Component>& end) {
  if (const auto field = QueryInterface<engine::IField>(end))
    return Obtain(*field, &engine::IField::GetTable);
  // An end that is no field has to be a table group, and its first table stands for the whole
  // group.
  const auto group = QueryInterface<engine::ITableGroup>(end);
  const auto tables = ItemsOf(*Obtain(Required(group.get()), &engine::ITableGroup::GetTables));
  Require(!tables.empty() && tables.front());
  return tables.front();
}

LinkTableNames GetLinkTableNames(ILink& link) {
  return {Get(*GetLinkEndTable(Get(link, &ILink::GetFromEnd)), &ITable::GetAlias),
          Get(*GetLinkEndTable(Get(link, &ILink::GetToEnd)), &ITable::GetAlias)};
}

EngineLinks OrderQueryLinks(std::span<const RefPtr<ILink>> links, LinkOrderFlags flags) {
  std::unordered_map<CString, size_t> table_numbers;
  const auto number_of = [&](const CString& name) {
    // Numbers go by first appearance: links A to B and B to C become 0 to 1 and 1 to 2.
    return table_numbers.try_emplace(name, table_numbers.size()).first->second;
  };

  EngineLinks present;
  std::vector<LinkShape> shapes;
  for (const RefPtr<ILink>& link : links) {
    // One null entry rules out sorting by level altogether; otherwise null entries are just left
    // out.
    if (!link && flags.sort_by_level) return {};
    if (!link) continue;
    const LinkTableNames names = GetLinkTableNames(*link);
    shapes.push_back({number_of(names.from), number_of(names.to), Get(*link, &ILink::GetJoinKind),
                      Get(*link, &ILink::GetOperator)});
    // Grows in step with `shapes`, so a position in one is valid in the other.
    present.push_back(link);
  }

  EngineLinks ordered;
  for (const size_t position : OrderLinks(shapes, flags)) ordered.push_back(present[position]);
  return ordered;
}

void ReorderLinks(engine::IList<ILink>& links, LinkOrderFlags flags) {
  const EngineLinks original = ItemsOf(links);
  const EngineLinks ordered = OrderQueryLinks(original, flags);
  if (ordered.empty()) return;
  // Going from the back keeps the remaining indexes valid. `original` holds references to the
  // links, which keeps them alive until they are added again.
  for (auto index = static_cast<int32_t>(original.size()); index-- > 0;) Check(links.Remove(index));
  for (const RefPtr<ILink>& link : ordered) Check(links.Add(link.get()));
}

}  // namespace dictdriver::driver
