#include "tolib/counted_buffer.h"

#include <algorithm>
#include <new>
#include <utility>

#include "tolib/text_util.h"

namespace dictdriver {

bool CountedBuffer::Allocate(size_t count) noexcept {
  if (count > kMaxSize) return false;
  try {
    block_ = Bytes(count);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CountedBuffer::Assign(ByteView bytes) noexcept { return Replace(bytes.size(), bytes); }

bool CountedBuffer::Resize(size_t count) noexcept { return Replace(count, bytes()); }

bool CountedBuffer::Replace(size_t count, ByteView start) noexcept {
  CountedBuffer replacement;
  if (!replacement.Allocate(count)) return false;
  std::copy_n(start.begin(), std::min(count, start.size()), replacement.bytes().begin());
  *this = std::move(replacement);
  return true;
}

bool CountedBuffer::SetText(TextView text) noexcept {
  if (!Allocate((text.size() + 1) * sizeof(char16_t))) return false;
  for (size_t i = 0; i < text.size(); ++i) StoreLittle<uint16_t>(bytes(), i * sizeof(char16_t), text[i]);
  return true;
}

CString CountedBuffer::GetText() const { return DuplicateUtf16Bytes(bytes()); }

}  // namespace dictdriver
