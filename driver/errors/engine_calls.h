// Calling the query engine. Each of these takes the error information of a failed call off the thread, so
// that it can never be mistaken for the cause of a later failure.
#pragma once

#include <utility>

#include "driver/errors/failure.h"
#include "platform/component.h"

namespace dictdriver::driver {

DbStatus MapEngineError(HRESULT result);

[[noreturn]] void ThrowEngineFailure(HRESULT result);
void PassOverEngineFailure(HRESULT result);

// For a call that must succeed.
inline void Check(HRESULT result) {
  if (Failed(result)) ThrowEngineFailure(result);
}

// For a call that may fail. It throws only when the engine has run out of memory.
inline bool Attempt(HRESULT result) {
  if (Succeeded(result)) [[likely]] {
    return true;
  }
  PassOverEngineFailure(result);
  return false;
}

// What a getter hands out through its only argument.
template <typename Object, typename Interface, typename Value>
Value Get(Object& object, HRESULT (Interface::*getter)(Value&)) {
  Value value{};
  Check((object.*getter)(value));
  return value;
}

// The same for an object that has to be there.
template <typename Object, typename Interface, typename Item>
RefPtr<Item> Obtain(Object& object, HRESULT (Interface::*getter)(RefPtr<Item>&)) {
  RefPtr<Item> item = Get(object, getter);
  if (!item) ThrowEngineFailure(E_POINTER);
  return item;
}

}  // namespace dictdriver::driver
