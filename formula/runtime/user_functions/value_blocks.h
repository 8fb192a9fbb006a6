// Formula values in the layouts of dictdriver/user_functions.h.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>

#include "dictdriver/user_functions.h"
#include "formula/core/value.h"

namespace dictdriver {

// Owns whatever the records of one call point to. A call with a few simple values does not reach the heap.
class UFCallMemory {
 public:
  // Zeroed.
  template <typename T>
  std::span<T> Allocate(size_t count) {
    T* block =
        static_cast<T*>(arena_.allocate(std::max<size_t>(count, 1) * sizeof(T), alignof(std::max_align_t)));
    std::uninitialized_value_construct_n(block, count);
    return {block, count};
  }

 private:
  alignas(std::max_align_t) std::array<std::byte, 1024> first_block_;
  std::pmr::monotonic_buffer_resource arena_{first_block_.data(), first_block_.size()};
};

// A run of simple values of one tag: the inside of a UFValue, or the elements of an array.
class UFValueBlock {
 public:
  UFValueBlock(UFValue& value, FLValueTag tag) : bytes_(reinterpret_cast<std::byte*>(&value)), tag_(tag) {}
  UFValueBlock(UFCallMemory& memory, size_t count, FLValueTag tag);

  void* address() const { return bytes_; }

  // A text is copied into `memory`, in the ANSI code page.
  void Store(size_t index, const FLValue& value, UFCallMemory& memory);

  // These make the first `count` slots ready for a result.
  void GiveTextBuffers(size_t count, size_t text_size, UFCallMemory& memory);
  void MakeDateTimesNull(size_t count);

  // False when a text has no terminator within `text_size` bytes.
  bool Load(size_t index, size_t text_size, FLValue& value) const;

 private:
  template <typename Slot>
  void Set(size_t index, Slot slot);
  template <typename Slot>
  Slot Get(size_t index) const;

  std::byte* bytes_;
  FLValueTag tag_;
};

// A value of any shape but without integers, whose elements and texts live in `memory`.
UFValue ToUFValue(const FLValue& value, UFCallMemory& memory);

// One byte for a range and for each element of an array of ranges; otherwise null.
const uint8_t* ToUFRangeFlags(const FLValue& value, UFCallMemory& memory);

}  // namespace dictdriver
