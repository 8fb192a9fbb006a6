#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace dictdriver {

// A pool of elements of one size, which takes its memory in blocks. Those who share one hold it by
// shared_ptr.
class CSBlockAllocator {
 public:
  CSBlockAllocator(size_t element_size, size_t elements_per_block);

  // Zeroed, and aligned for any type.
  void* Allocate();
  // `element` came from this pool. A block goes back to the system with its last element.
  void Free(void* element) noexcept;

  size_t GetBlockCount() const { return open_blocks_.size() + full_blocks_.size(); }

 private:
  struct Block {
    std::vector<std::byte> memory;
    std::vector<std::byte*> free_elements;
  };
  using Blocks = std::map<const std::byte*, Block>;  // by the end of their memory

  void AddBlock();

  size_t element_size_;
  size_t elements_per_block_;
  Blocks open_blocks_;
  Blocks full_blocks_;
};

}  // namespace dictdriver
