// The texts, arrays and payloads inside interface records. They all come from one allocator, so that a
// record can free them without knowing more than their address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "platform/text.h"

namespace dictdriver::driver {

inline void FreeBlock(const void* block) noexcept { ::operator delete(const_cast<void*>(block)); }

struct BlockDeleter {
  void operator()(const void* block) const noexcept { FreeBlock(block); }
};

template <typename T>
using Block = std::unique_ptr<T, BlockDeleter>;

// `count` zeroed elements.
template <typename T>
Block<T> NewBlock(size_t count) {
  Block<T> block(static_cast<T*>(::operator new(sizeof(T[1]) * count)));
  std::uninitialized_value_construct_n(block.get(), count);
  return block;
}

// Null for no bytes.
Block<uint8_t> DupBytes(std::span<const uint8_t> bytes);

// A zero-terminated copy. Null stays null.
Block<char16_t> DupWideString(TextView text);
Block<char16_t> DupWideString(const char16_t* text);

// Gives a record's member a copy of `text`, and frees the text that it had.
template <typename Text>
void SetText(const char16_t*& member, const Text& text) {
  Block<char16_t> copy = DupWideString(text);
  FreeBlock(member);
  member = copy.release();
}

}  // namespace dictdriver::driver
