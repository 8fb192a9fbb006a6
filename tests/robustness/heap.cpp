/*
 * Replaces the global operator new and delete and wraps SQLite's allocator, so that both pass
 * through one fault hook and one count of live blocks. An allocation first asks the hook, and is
 * counted only if it succeeds; freeing a block takes it off the count again.
 */
#include "tests/robustness/heap.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace dictdriver::kit {
namespace {

std::atomic<AllocationFault> allocation_fault = nullptr;
std::atomic<size_t> live_allocations = 0;
sqlite3_mem_methods sqlite_heap;

bool MustFail() {
  // Copied once, so that clearing the hook on another thread between the test and the call cannot
  // lead to a call through null.
  const AllocationFault fault = allocation_fault;
  return fault && fault();
}

void* Counted(void* block) {
  if (block) ++live_allocations;
  return block;
}

void* Allocate(size_t size) { return MustFail() ? nullptr : Counted(std::malloc(size)); }

void* AllocateOrThrow(size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}

void Free(void* block) {
  // Deleting null is legal and was not counted, so it must not lower the count.
  if (block) --live_allocations;
  std::free(block);
}

// SQLite takes another allocator only before its first use.
const int kSqliteConfigured = [] {
  // The original methods are fetched first, because the wrappers below pass their work on to them.
  sqlite3_config(SQLITE_CONFIG_GETMALLOC, &sqlite_heap);
  sqlite3_mem_methods methods = sqlite_heap;
  methods.xMalloc = [](int size) { return MustFail() ? nullptr : Counted(sqlite_heap.xMalloc(size)); };
  // The count stays as it is: a block that moves is still one block, and after a failure the old
  // one remains allocated.
  methods.xRealloc = [](void* block, int size) {
    return MustFail() ? nullptr : sqlite_heap.xRealloc(block, size);
  };
  methods.xFree = [](void* block) {
    // Needs no test for null, because SQLite does not hand a null block to xFree.
    --live_allocations;
    sqlite_heap.xFree(block);
  };
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
}();

}  // namespace

void SetAllocationFault(AllocationFault fault) { allocation_fault = fault; }

size_t CountLiveAllocations() {
  // If SQLite had refused the wrappers, its blocks would be missing from the count, and a leak
  // there would go unnoticed.
  if (kSqliteConfigured != SQLITE_OK) std::abort();
  return live_allocations;
}

}  // namespace dictdriver::kit

// Each form is here, because the sanitizers replace those that a program leaves out with their own.
using namespace dictdriver::kit;
void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, size_t) noexcept { Free(block); }
void operator delete[](void* block, size_t) noexcept { Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Free(block); }
