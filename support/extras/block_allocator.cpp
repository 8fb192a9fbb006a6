#include "tolib/extras/block_allocator.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace dictdriver {
namespace {

constexpr size_t kAlignment = alignof(std::max_align_t);

}  // namespace

CSBlockAllocator::CSBlockAllocator(size_t element_size, size_t elements_per_block)
    : element_size_(std::max<size_t>((element_size + kAlignment - 1) / kAlignment, 1) * kAlignment),
      elements_per_block_(std::max<size_t>(elements_per_block, 1)) {}

void CSBlockAllocator::AddBlock() {
  Block block{.memory = std::vector<std::byte>(element_size_ * elements_per_block_)};
  for (size_t i = elements_per_block_; i > 0; --i)
    block.free_elements.push_back(&block.memory[(i - 1) * element_size_]);
  const std::byte* end = block.memory.data() + block.memory.size();
  open_blocks_.emplace(end, std::move(block));
}

void* CSBlockAllocator::Allocate() {
  if (open_blocks_.empty()) AddBlock();
  std::vector<std::byte*>& free_elements = open_blocks_.begin()->second.free_elements;
  std::byte* element = free_elements.back();
  free_elements.pop_back();
  if (free_elements.empty()) full_blocks_.insert(open_blocks_.extract(open_blocks_.begin()));
  std::fill_n(element, element_size_, std::byte{});
  return element;
}

void CSBlockAllocator::Free(void* element) noexcept {
  auto* address = static_cast<std::byte*>(element);
  const auto full = full_blocks_.upper_bound(address);
  if (full != full_blocks_.end() && std::less_equal()(full->second.memory.data(), address)) {
    open_blocks_.insert(full_blocks_.extract(full));
  }
  const auto block = open_blocks_.upper_bound(address);
  block->second.free_elements.push_back(address);  // within the capacity that it had when it was new
  if (block->second.free_elements.size() == elements_per_block_) open_blocks_.erase(block);
}

}  // namespace dictdriver
