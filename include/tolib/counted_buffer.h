#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/bytes.h"
#include "platform/text.h"

namespace dictdriver {

// A block of bytes whose count fits a record header. A null buffer has no block, and differs from one of no
// bytes. The operations answer false, with the buffer unchanged, for a count above kMaxSize or when memory
// runs out.
class CountedBuffer {
 public:
  static constexpr size_t kMaxSize = 65532;

  // A new block of zeros.
  bool Allocate(size_t count) noexcept;
  bool Assign(ByteView bytes) noexcept;
  // The text and its terminating NUL, as little-endian UTF-16.
  bool SetText(TextView text) noexcept;
  // Keeps the bytes that remain; new ones are zero.
  bool Resize(size_t count) noexcept;
  void Free() noexcept { block_.reset(); }

  bool IsNull() const { return !block_; }
  uint16_t GetSize() const { return static_cast<uint16_t>(bytes().size()); }
  // What SetText stored: the units before the first NUL.
  CString GetText() const;

  MutableBytes bytes() { return block_ ? MutableBytes(*block_) : MutableBytes(); }
  ByteView bytes() const { return block_ ? ByteView(*block_) : ByteView(); }

 private:
  // A block of `count` bytes that begins with `start`, which may lie in the old block.
  bool Replace(size_t count, ByteView start) noexcept;

  std::optional<Bytes> block_;
};

}  // namespace dictdriver
