#pragma once

#include <utility>
#include <vector>

#include "platform/contracts/engine.h"

namespace dictdriver::engine {

// A list of components, without names unless a derived class finds them.
template <typename Item>
class ComponentList : public Implements<IList<Item>> {
 public:
  const std::vector<RefPtr<Item>>& items() const { return items_; }

  HRESULT GetCount(int32_t& count) override {
    count = static_cast<int32_t>(items_.size());
    return S_OK;
  }

  HRESULT GetItem(int32_t index, RefPtr<Item>& item) override {
    if (!Has(index)) return E_INVALIDARG;
    item = items_[index];
    return S_OK;
  }

  HRESULT FindItem(TextView, RefPtr<Item>&) override { return E_INVALIDARG; }

  HRESULT Add(Item* item) override {
    if (!item) return E_POINTER;
    items_.emplace_back(item);
    return S_OK;
  }

  HRESULT Remove(int32_t index) override {
    if (!Has(index)) return E_INVALIDARG;
    items_.erase(items_.begin() + index);
    return S_OK;
  }

  HRESULT RemoveAll() override {
    items_.clear();
    return S_OK;
  }

 private:
  bool Has(int32_t index) const { return index >= 0 && std::cmp_less(index, items_.size()); }

  std::vector<RefPtr<Item>> items_;
};

// The body of a plain getter or setter.
template <typename Target, typename Value>
HRESULT Assign(Target& target, Value&& value) {
  target = std::forward<Value>(value);
  return S_OK;
}

}  // namespace dictdriver::engine
