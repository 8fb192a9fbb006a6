// The prefix codes of an imploded stream.
//
// After two header bytes, a stream is a run of literals (bit 0, then a byte) and copies (bit 1, then a length
// and a distance). Bits fill each byte from its lowest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace dictdriver::dcl {

// The window has 64 << bits bytes.
constexpr unsigned kLeastWindowBits = 4;
constexpr unsigned kMostWindowBits = 6;
constexpr size_t WindowSize(unsigned bits) { return size_t{64} << bits; }
constexpr size_t kLargestWindow = WindowSize(kMostWindowBits);

constexpr unsigned kShortestCopy = 2;
constexpr unsigned kLongestCopy = 518;
constexpr unsigned kEndOfStream = 519;  // as a length

// How many low bits of a distance follow its code as they are.
constexpr unsigned PlainDistanceBits(unsigned length, unsigned window_bits) {
  return length == kShortestCopy ? 2 : window_bits;
}

struct Bits {
  uint32_t value;  // the first bit is the lowest
  unsigned count;
};

// A canonical code, which the stream holds highest bit first and inverted.
template <size_t kSymbols>
struct PrefixCode {
  static constexpr unsigned kLongest = 8;

  constexpr explicit PrefixCode(const std::array<uint8_t, kSymbols>& lengths) {
    uint32_t code = 0;
    for (unsigned length = 1; length <= kLongest; ++length, code <<= 1) {
      for (size_t symbol = 0; symbol < kSymbols; ++symbol) {
        if (lengths[symbol] == length) Assign(symbol, ~code++, length);
      }
    }
  }

  std::array<Bits, kSymbols> of_symbol{};
  std::array<uint8_t, 1 << kLongest> symbol_of{};  // by the next eight bits

 private:
  constexpr void Assign(size_t symbol, uint32_t code, unsigned length) {
    uint32_t reversed = 0;
    for (unsigned bit = 0; bit < length; ++bit) reversed = reversed << 1 | (code >> bit & 1);
    of_symbol[symbol] = {reversed, length};
    for (size_t next = reversed; next < symbol_of.size(); next += size_t{1} << length) {
      symbol_of[next] = static_cast<uint8_t>(symbol);
    }
  }
};

constexpr PrefixCode<16> kLengthCode({2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7});
constexpr std::array<uint16_t, 16> kLengthBase{3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::array<uint8_t, 16> kLengthExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

constexpr PrefixCode<64> kDistanceCode({2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
                                        7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
                                        7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});

}  // namespace dictdriver::dcl
