// Arrays of values whose changes answer false instead of throwing when memory runs out, and whose indexes are
// checked: one outside the array throws CInvalidArgException.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/exceptions.h"
#include "platform/text.h"

namespace dictdriver {

template <typename T>
class CSValueArray {
 public:
  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }
  const T* data() const { return values_.data(); }
  T* data() { return values_.data(); }

  const T& GetAt(size_t index) const { return values_[Checked(index)]; }
  T& ElementAt(size_t index) { return values_[Checked(index)]; }
  void SetAt(const T& value, size_t index) { ElementAt(index) = value; }

  bool SetSize(size_t count) {
    return Guarded([&] { values_.resize(count); });
  }
  bool Copy(const CSValueArray& other) {
    return Guarded([&] { values_ = std::vector<T>(other.values_); });
  }
  bool Add(const T& value) { return InsertAt(value, size()); }
  // An index beyond the end appends.
  bool InsertAt(const T& value, size_t index) {
    return Guarded([&] { values_.insert(begin() + std::min(index, size()), value); });
  }

  std::optional<size_t> IndexOf(const T& value) const {
    return IndexWhere([&](const T& element) { return element == value; });
  }
  bool Contains(const T& value) const { return IndexOf(value).has_value(); }

  void RemoveAt(size_t index) { values_.erase(begin() + Checked(index)); }
  // Its first occurrence, if there is one.
  void Remove(const T& value) {
    if (const auto index = IndexOf(value)) RemoveAt(*index);
  }
  void RemoveAll() { values_.clear(); }

 protected:
  template <typename Predicate>
  std::optional<size_t> IndexWhere(Predicate matches) const {
    const auto found = std::find_if(begin(), end(), matches);
    if (found == end()) return std::nullopt;
    return static_cast<size_t>(found - begin());
  }

 private:
  size_t Checked(size_t index) const {
    if (index >= size()) throw CInvalidArgException();
    return index;
  }

  template <typename Change>
  static bool Guarded(Change change) {
    try {
      change();
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
  }

  std::vector<T> values_;
};

using CSByteArray = CSValueArray<uint8_t>;
using CSWordArray = CSValueArray<uint16_t>;
using CSDWordArray = CSValueArray<uint32_t>;

class CSStringArray : public CSValueArray<CString> {
 public:
  // Compares by code; unless `exact`, A to Z fold with a to z.
  std::optional<size_t> Find(TextView text, bool exact) const {
    return IndexWhere(
        [&](TextView element) { return exact ? element == text : EqualsIgnoringAsciiCase(element, text); });
  }
  bool Contains(TextView text, bool exact = true) const { return Find(text, exact).has_value(); }
};

}  // namespace dictdriver
