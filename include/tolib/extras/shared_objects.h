// Places in which the parts of a program leave things for each other. Any thread may use them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/object.h"

namespace dictdriver {

// Values by key, for the whole process.
class CSProcessStore {
 public:
  static CSProcessStore& Instance();

  // False when memory runs out.
  bool SetProcessValue(uint16_t key, uint32_t value) noexcept;
  // 0 for a key without one.
  uint32_t GetProcessValue(uint16_t key) const;
  void RemoveProcessMap() noexcept;

 private:
  mutable std::mutex mutex_;
  std::map<uint16_t, uint32_t> values_;
};

// Owns at most one object of each class, under an id.
class CSSharedObjectRegistry {
 public:
  // When there is already an object of that class, it stays, and the answer is its id.
  uint32_t Register(std::unique_ptr<CObject> object);
  // Null for an unknown id. The object lives until it is removed.
  CObject* Lookup(uint32_t id) const;
  bool Remove(uint32_t id);
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::map<uint32_t, std::unique_ptr<CObject>> objects_;
  uint32_t next_id_ = 1;
};

}  // namespace dictdriver
