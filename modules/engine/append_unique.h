// Vectors as small sets that keep their order.
#pragma once

#include <algorithm>
#include <vector>

namespace dictdriver::engine {

template <typename T>
bool Contains(const std::vector<T>& items, const T& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

template <typename T>
void AppendUnique(std::vector<T>& items, const T& item) {
  if (!Contains(items, item)) items.push_back(item);
}

}  // namespace dictdriver::engine
