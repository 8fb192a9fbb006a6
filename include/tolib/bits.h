// Flags kept in an array of bytes. Bit 0 is the least significant one of the first byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

namespace dictdriver {

inline constexpr size_t kBitsPerByte = 8;

constexpr size_t BytesForBits(size_t count) { return (count + kBitsPerByte - 1) / kBitsPerByte; }
constexpr uint8_t BitMask(size_t index) { return static_cast<uint8_t>(1U << (index % kBitsPerByte)); }

// The caller keeps every index inside the array.
constexpr bool TestBit(ByteView bits, size_t index) {
  return (bits[index / kBitsPerByte] & BitMask(index)) != 0;
}
constexpr void SetBit(MutableBytes bits, size_t index) { bits[index / kBitsPerByte] |= BitMask(index); }
constexpr void ClearBit(MutableBytes bits, size_t index) { bits[index / kBitsPerByte] &= ~BitMask(index); }

// Both ends included.
constexpr void SetBitRange(MutableBytes bits, size_t first, size_t last) {
  for (size_t index = first; index <= last; ++index) SetBit(bits, index);
}

}  // namespace dictdriver
