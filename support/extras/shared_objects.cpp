#include "tolib/extras/shared_objects.h"

#include <new>
#include <typeinfo>
#include <utility>

namespace dictdriver {
namespace {

bool HaveSameClass(const CObject& a, const CObject& b) { return typeid(a) == typeid(b); }

}  // namespace

CSProcessStore& CSProcessStore::Instance() {
  static CSProcessStore store;
  return store;
}

bool CSProcessStore::SetProcessValue(uint16_t key, uint32_t value) noexcept {
  const std::lock_guard lock(mutex_);
  try {
    values_[key] = value;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

uint32_t CSProcessStore::GetProcessValue(uint16_t key) const {
  const std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  return found == values_.end() ? 0 : found->second;
}

void CSProcessStore::RemoveProcessMap() noexcept {
  const std::lock_guard lock(mutex_);
  values_.clear();
}

uint32_t CSSharedObjectRegistry::Register(std::unique_ptr<CObject> object) {
  const std::lock_guard lock(mutex_);
  for (const auto& [id, present] : objects_) {
    if (HaveSameClass(*present, *object)) return id;
  }
  while (objects_.contains(next_id_)) ++next_id_;
  objects_.emplace(next_id_, std::move(object));
  return next_id_++;
}

CObject* CSSharedObjectRegistry::Lookup(uint32_t id) const {
  const std::lock_guard lock(mutex_);
  const auto found = objects_.find(id);
  return found == objects_.end() ? nullptr : found->second.get();
}

bool CSSharedObjectRegistry::Remove(uint32_t id) {
  const std::lock_guard lock(mutex_);
  return objects_.erase(id) > 0;
}

void CSSharedObjectRegistry::Clear() {
  const std::lock_guard lock(mutex_);
  objects_.clear();
}

}  // namespace dictdriver
