// The root object of the class hierarchy, and the run-time class records that name its branches.
#pragma once

#include <cstdint>
#include <string_view>

namespace dictdriver {

class CArchive;

// A class that wants a record of its own declares
//   static constexpr CRuntimeClass kRuntimeClass{"Name", &Base::kRuntimeClass};
// and returns it from GetRuntimeClass. Every other class answers with its nearest base's.
struct CRuntimeClass {
  static constexpr uint16_t kNotSerializable = 0xFFFF;

  std::string_view name;
  const CRuntimeClass* base = nullptr;
  uint16_t schema = kNotSerializable;

  // By name, since each shared object has its own copy of a record.
  constexpr bool IsDerivedFrom(const CRuntimeClass& other) const {
    return name == other.name || (base && base->IsDerivedFrom(other));
  }
};

class CObject {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CObject"};

  virtual ~CObject() = default;

  virtual const CRuntimeClass& GetRuntimeClass() const { return kRuntimeClass; }
  bool IsKindOf(const CRuntimeClass& kind) const { return GetRuntimeClass().IsDerivedFrom(kind); }

  // Stores the object in the archive or loads it from there. Fails by throwing.
  virtual void Serialize(CArchive&) {}

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

}  // namespace dictdriver
