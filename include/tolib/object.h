// The base classes of the system's own objects.
#pragma once

#include <cstdint>

#include "platform/object.h"
#include "tolib/error_code.h"
#include "tolib/ptr_array.h"

namespace dictdriver {

enum class Notification : uint16_t {
  kGoingAway = 2,  // sent while the sender is still intact; a watcher removes itself and forgets the sender
};

class CSObject : public CObject {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSObject", &CObject::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  // Throws what ThrowErrorInfo makes of a failure of DoSerialize.
  void Serialize(CArchive& archive) override;
  virtual CSErrorCode DoSerialize(CArchive&) { return CSErrorCode::kOk; }

  virtual void OnNotify(CSObject& /*sender*/, Notification, uint32_t /*param*/) {}

  // Identity, unless a class compares values.
  virtual bool IsEqual(const CSObject* key) const { return key == this; }
};

// An object that others watch. Its destructor tells nobody: whoever ends it notifies the dependents first.
class CSObjectWithDependencies : public CSObject {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSObjectWithDependencies", &CSObject::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  CSObjectWithDependencies() = default;
  CSObjectWithDependencies(const CSObjectWithDependencies&) = delete;
  CSObjectWithDependencies& operator=(const CSObjectWithDependencies&) = delete;

  // Dependents are borrowed. One that is added twice is notified twice, and must be removed twice.
  void AddDependent(CSObject& dependent) { dependents_.Add(&dependent); }
  void RemoveDependent(const CSObject& dependent) noexcept { dependents_.Remove(&dependent); }

  // From the last to the first. A dependent may remove itself or others meanwhile.
  void NotifyDependents(Notification code, uint32_t param = 0);

 private:
  PtrArray<CSObject> dependents_;
};

class CSObjectWithID : public CSObjectWithDependencies {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSObjectWithID", &CSObjectWithDependencies::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  explicit CSObjectWithID(uint32_t id) : id_(id) {}

  uint32_t GetID() const { return id_; }
  void SetID(uint32_t id) { id_ = id; }

 private:
  uint32_t id_;
};

// The base of the data values.
class CSSortableObject : public CSObject {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSSortableObject", &CSObject::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
};

}  // namespace dictdriver
