// Components: reference-counted objects behind C++ interfaces, made by a module that the settings can
// replace.
#pragma once

#include <atomic>
#include <cstdint>

#include "dictdriver/automation.h"
#include "platform/ref_ptr.h"
#include "platform/text.h"

// Global, because the public headers name it. Interfaces derive from it, once.
struct DB_EXPORT DbComponent {
  virtual void AddRef() = 0;
  virtual void Release() = 0;

 protected:
  virtual ~DbComponent() = default;
};

namespace dictdriver {

using Component = ::DbComponent;

constexpr bool Failed(HRESULT result) { return result < 0; }
constexpr bool Succeeded(HRESULT result) { return result >= 0; }

// The counting for a class that implements `Interface`. Make such objects with MakeRef.
template <typename Interface>
class Implements : public Interface {
 public:
  void AddRef() final { references_.fetch_add(1, std::memory_order_relaxed); }
  void Release() final {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

 private:
  std::atomic<uint32_t> references_ = 0;
};

// Null when `object` is null or lacks the interface.
template <typename Interface, typename T>
RefPtr<Interface> QueryInterface(const RefPtr<T>& object) {
  return RefPtr<Interface>(dynamic_cast<Interface*>(object.get()));
}

struct ComponentClass {
  TextView id;              // also the key, in the settings' section "Components", that names another module
  TextView default_module;  // a file beside the driver; empty when none ships
};

// What a component's module exports, with C linkage. The object comes with one reference.
using ComponentFactory = HRESULT(const char16_t* class_id, Component** object);
constexpr char kComponentFactoryName[] = "CreateComponentObject";

namespace platform {

// REGDB_E_CLASSNOTREG when no module provides the class. A module that has been loaded stays in the process,
// since nobody knows when its last object goes.
HRESULT CreateComponent(const ComponentClass& type, RefPtr<Component>& object);

template <typename Interface>
HRESULT CreateComponent(const ComponentClass& type, RefPtr<Interface>& object) {
  RefPtr<Component> created;
  if (const HRESULT result = CreateComponent(type, created); Failed(result)) return result;
  object = QueryInterface<Interface>(created);
  return object ? S_OK : E_NOINTERFACE;
}

}  // namespace platform
}  // namespace dictdriver
