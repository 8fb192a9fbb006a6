// Hearing from a component when one of its properties changes.
#pragma once

#include <cstdint>

#include "platform/component.h"

namespace dictdriver {

struct DB_EXPORT IPropertyNotifySink : Component {
  virtual void OnChanged(int32_t property) = 0;
};

struct DB_EXPORT IPropertyNotifySource : Component {
  virtual HRESULT Advise(RefPtr<IPropertyNotifySink> sink, uint32_t& cookie) = 0;
  virtual HRESULT Unadvise(uint32_t cookie) = 0;
};

// Both answer E_NOINTERFACE for an object that tells of no changes.
inline HRESULT AdvisePropertySink(const RefPtr<Component>& object, const RefPtr<IPropertyNotifySink>& sink,
                                  uint32_t& cookie) {
  const auto source = QueryInterface<IPropertyNotifySource>(object);
  return source ? source->Advise(sink, cookie) : E_NOINTERFACE;
}

inline HRESULT UnadvisePropertySink(const RefPtr<Component>& object, uint32_t cookie) {
  const auto source = QueryInterface<IPropertyNotifySource>(object);
  return source ? source->Unadvise(cookie) : E_NOINTERFACE;
}

}  // namespace dictdriver
