#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "physdb/schema/owned_list.h"
#include "platform/collation.h"
#include "platform/text.h"

namespace dictdriver {

// Finds the first item of one list that has a given key, in constant time. It catches up with appended items
// by itself; any other change to the list, or to a key, calls for Clear.
template <typename T, typename Key>
class ListIndex {
 public:
  template <typename KeyOf>
  T* Find(const OwnedList<T>& list, const Key& key, KeyOf key_of) const {
    for (; indexed_ < list.size(); ++indexed_) {
      items_.try_emplace(key_of(*list.At(indexed_)), list.At(indexed_));
    }
    const auto found = items_.find(key);
    return found == items_.end() ? nullptr : found->second;
  }

  void Clear() noexcept {
    if (indexed_ == 0) return;
    items_.clear();
    indexed_ = 0;
  }

 private:
  mutable std::unordered_map<Key, T*> items_;
  mutable size_t indexed_ = 0;
};

// The same by GetName(), with the equality of CompareText.
template <typename T>
class NameIndex {
 public:
  T* Find(const OwnedList<T>& list, TextView name) const {
    return index_.Find(list, KeyOf(name), [](const T& item) { return KeyOf(item.GetName()); });
  }
  void Clear() noexcept { index_.Clear(); }

 private:
  static std::string KeyOf(TextView name) { return platform::CollationKey(name, Case::kRespect); }

  ListIndex<T, std::string> index_;
};

}  // namespace dictdriver
