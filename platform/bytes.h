// Byte blocks, and the little-endian integers that every file format here is made of.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dictdriver {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;
using MutableBytes = std::span<uint8_t>;

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsChars(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The text up to the first NUL, or all of `bytes` when there is none.
inline std::string_view TerminatedChars(ByteView bytes) {
  const std::string_view chars = AsChars(bytes);
  return chars.substr(0, chars.find('\0'));
}

// The caller has checked that the value lies inside `bytes`.
template <std::integral T>
constexpr T LoadLittle(ByteView bytes, size_t offset = 0) {
  std::make_unsigned_t<T> value = 0;
  for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<decltype(value)>(bytes[offset + i]) << (8 * i);
  return static_cast<T>(value);
}

// The type is always named, since it is the width in the file: StoreLittle<uint16_t>(header, 8, length).
template <std::integral T>
constexpr void StoreLittle(MutableBytes bytes, size_t offset, std::type_identity_t<T> value) {
  for (size_t i = 0; i < sizeof(T); ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

template <std::integral T>
void AppendLittle(Bytes& bytes, std::type_identity_t<T> value) {
  bytes.resize(bytes.size() + sizeof(T));
  StoreLittle<T>(bytes, bytes.size() - sizeof(T), value);
}

inline void AppendBytes(Bytes& bytes, ByteView more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

// Reads fields one after the other. Past the end it yields zeros and empty views, and ok() turns false, so a
// record needs one test, after its last field.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : rest_(bytes) {}

  template <std::integral T>
  T Read() {
    const ByteView field = Take(sizeof(T));
    return field.empty() ? T{} : LoadLittle<T>(field);
  }

  ByteView Take(size_t count) {
    ok_ = ok_ && count <= rest_.size();
    if (!ok_) return rest_ = {};
    const ByteView field = rest_.first(count);
    rest_ = rest_.subspan(count);
    return field;
  }

  ByteView rest() const { return rest_; }
  bool ok() const { return ok_; }

 private:
  ByteView rest_;
  bool ok_ = true;
};

}  // namespace dictdriver
