#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace dictdriver {

// An array of borrowed pointers: only the operations that say so delete an element. A list that always owns
// its elements is better a vector of unique_ptr. Indexes are not checked.
template <typename T>
class PtrArray {
 public:
  size_t size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }
  T* operator[](size_t index) const { return slots_[index]; }

  // New slots are null.
  void SetSize(size_t count) { slots_.resize(count); }
  void Add(T* element) { slots_.push_back(element); }
  // An index beyond the end appends.
  void InsertAt(T* element, size_t index) { slots_.insert(begin() + std::min(index, size()), element); }
  void SetAtGrow(T* element, size_t index) {
    if (index >= size()) SetSize(index + 1);
    slots_[index] = element;
  }

  std::optional<size_t> IndexOf(const T* element) const {
    const auto found = std::find(begin(), end(), element);
    if (found == end()) return std::nullopt;
    return static_cast<size_t>(found - begin());
  }

  // The first element whose IsEqual accepts the key. The array must hold no null.
  T* FindEqual(const T* key) const {
    const auto found =
        std::find_if(begin(), end(), [key](const T* element) { return element->IsEqual(key); });
    return found == end() ? nullptr : *found;
  }
  bool ContainsEqual(const T* key) const { return FindEqual(key) != nullptr; }

  void RemoveAt(size_t index) { slots_.erase(begin() + index); }
  // Its first occurrence, if there is one.
  void Remove(const T* element) {
    if (const auto index = IndexOf(element)) RemoveAt(*index);
  }
  void RemoveAll() { slots_ = {}; }

  // An element leaves the array before its destructor runs. These two leave a null slot in place.
  void RemoveAtAndDelete(size_t index) {
    const T* element = slots_[index];
    if (!element) return;
    RemoveAt(index);
    delete element;
  }
  void RemoveAndDelete(const T* element) {
    if (const auto index = IndexOf(element)) RemoveAtAndDelete(*index);
  }

  // From the last to the first.
  void DeleteAll() {
    while (!empty()) {
      const T* element = slots_.back();
      slots_.pop_back();
      delete element;
    }
  }

 private:
  std::vector<T*> slots_;
};

}  // namespace dictdriver
