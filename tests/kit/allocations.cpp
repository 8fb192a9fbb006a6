/*
 * Replaces the global operator new and delete to count allocations, track the bytes held and make
 * one chosen allocation fail. The counters are shared by the whole program, and the classes at the
 * end merely set them and read them.
 */
#include "tests/kit/allocations.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

size_t allocations = 0;
size_t failing_allocation = 0;
size_t held_bytes = 0;
size_t most_held_bytes = 0;

void Forget(void* block) {
  // The size that malloc really reserved is used here and in operator new, so that the sums
  // balance without the requested size.
  if (block) held_bytes -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  // Counting starts at 1, so a failing_allocation of 0 matches nothing.
  void* block = ++allocations == failing_allocation ? nullptr : std::malloc(size);
  if (block) most_held_bytes = std::max(most_held_bytes, held_bytes += malloc_usable_size(block));
  return block;
}

void* operator new(size_t size) {
  void* block = operator new(size, std::nothrow);
  if (!block) throw std::bad_alloc();
  return block;
}

// Inlined, these would look to the compiler like a free() of what new has made.
[[gnu::noinline]] void operator delete(void* block) noexcept { Forget(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept { Forget(block); }

namespace dictdriver::kit {

size_t AllocationCount() { return allocations; }

// After 10 allocations, a number of 1 makes the 11th fail.
FailingAllocation::FailingAllocation(size_t number) : failing_(allocations + number) {
  failing_allocation = failing_;
}

FailingAllocation::~FailingAllocation() { failing_allocation = 0; }

HeapPeak::HeapPeak() : held_at_start_(held_bytes) { most_held_bytes = held_bytes; }

size_t HeapPeak::Bytes() const { return most_held_bytes - held_at_start_; }

}  // namespace dictdriver::kit
