#pragma once

#include <cstdint>
#include <vector>

#include "driver/errors/engine_calls.h"
#include "platform/contracts/engine.h"

namespace dictdriver::driver {

// The items of one of the engine's collections, null ones included.
template <typename Item>
std::vector<RefPtr<Item>> ItemsOf(engine::ICollection<Item>& collection) {
  const int32_t count = Get(collection, &engine::ICollection<Item>::GetCount);
  std::vector<RefPtr<Item>> items;
  for (int32_t index = 0; index < count; ++index) Check(collection.GetItem(index, items.emplace_back()));
  return items;
}

}  // namespace dictdriver::driver
