#include "tests/kit/allocations.h"

#include <cstdlib>
#include <new>

namespace {

size_t allocations = 0;
size_t failing_allocation = 0;

}  // namespace

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return ++allocations == failing_allocation ? nullptr : std::malloc(size);
}

void* operator new(size_t size) {
  void* block = operator new(size, std::nothrow);
  if (!block) throw std::bad_alloc();
  return block;
}

// Inlined, these would look to the compiler like a free() of what new has made.
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace dictdriver::kit {

size_t AllocationCount() { return allocations; }

FailingAllocation::FailingAllocation(size_t number) : failing_(allocations + number) {
  failing_allocation = failing_;
}

FailingAllocation::~FailingAllocation() { failing_allocation = 0; }

}  // namespace dictdriver::kit
