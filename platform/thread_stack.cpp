#include "platform/thread_stack.h"

#include <pthread.h>

#include <cstdint>
#include <limits>

namespace dictdriver::platform {
namespace {

// Stacks grow down on every platform that the driver is built for.
struct StackBounds {
  uintptr_t low = 0;
  uintptr_t high = 0;
};

StackBounds LookUpBounds() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return {};
  void* low = nullptr;
  size_t size = 0;
  const bool found = pthread_attr_getstack(&attributes, &low, &size) == 0;
  pthread_attr_destroy(&attributes);
  if (!found) return {};
  const auto start = reinterpret_cast<uintptr_t>(low);
  return {start, start + size};
}

}  // namespace

size_t StackRoom() {
  // Looking the bounds up is slow, the main thread's even reads a file, and they never change. One that has
  // failed is tried again.
  thread_local StackBounds bounds;
  if (bounds.high == 0) bounds = LookUpBounds();
  // Not the address of a local: a sanitizer may keep those on a stack of its own.
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (here <= bounds.low || here > bounds.high) return std::numeric_limits<size_t>::max();
  return here - bounds.low;
}

}  // namespace dictdriver::platform
