#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dictdriver {

// An ordered list that owns objects with ids and finds them by id in constant time. Of several with one id
// the first is found. An object's id must not change while it is in the list.
template <typename T>
class OwnedList {
 public:
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Null at or beyond the size.
  T* At(size_t position) const { return position < items_.size() ? items_[position].get() : nullptr; }

  std::optional<size_t> IndexOf(const T* item) const {
    const auto found = std::find_if(begin(), end(), [&](const auto& held) { return held.get() == item; });
    if (found == end()) return std::nullopt;
    return found - begin();
  }

  template <typename Predicate>
  T* FindIf(Predicate matches) const {
    const auto found = std::find_if(begin(), end(), [&](const auto& held) { return matches(*held); });
    return found == end() ? nullptr : found->get();
  }

  T* FindByID(uint32_t id) const {
    for (; mapped_ < items_.size(); ++mapped_) by_id_.try_emplace(items_[mapped_]->GetID(), At(mapped_));
    const auto found = by_id_.find(id);
    return found == by_id_.end() ? nullptr : found->second;
  }

  // A position at or beyond the size appends.
  T& Insert(std::unique_ptr<T> item, size_t position) {
    position = std::min(position, items_.size());
    ForgetFrom(position);
    return **items_.insert(items_.begin() + position, std::move(item));
  }
  T& Add(std::unique_ptr<T> item) { return Insert(std::move(item), items_.size()); }

  // Null when the list does not hold it.
  std::unique_ptr<T> Remove(const T* item) {
    const std::optional<size_t> position = IndexOf(item);
    if (!position) return nullptr;
    ForgetFrom(*position);
    std::unique_ptr<T> removed = std::move(items_[*position]);
    items_.erase(items_.begin() + *position);
    return removed;
  }

  // Deletes all but the first `count`.
  void Truncate(size_t count) {
    ForgetFrom(count);
    while (items_.size() > count) items_.pop_back();
  }

 private:
  void ForgetFrom(size_t position) {
    if (position >= mapped_) return;
    by_id_.clear();
    mapped_ = 0;
  }

  std::vector<std::unique_ptr<T>> items_;
  // Covers the first `mapped_` items; a lookup brings it up to date.
  mutable std::unordered_map<uint32_t, T*> by_id_;
  mutable size_t mapped_ = 0;
};

}  // namespace dictdriver
