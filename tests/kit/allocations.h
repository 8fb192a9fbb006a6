// A program that links this has its operator new replaced by one that counts, and fails on request.
#pragma once

#include <cstddef>

namespace dictdriver::kit {

size_t AllocationCount();

// Makes the `number`th allocation from now fail, counted from 1, unless it is destroyed first.
class FailingAllocation {
 public:
  explicit FailingAllocation(size_t number);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  bool HasFailed() const { return AllocationCount() >= failing_; }

 private:
  size_t failing_;
};

// The most that operator new held at once since it was made, beyond what it held then. One at a time.
class HeapPeak {
 public:
  HeapPeak();
  size_t Bytes() const;

 private:
  size_t held_at_start_;
};

}  // namespace dictdriver::kit
