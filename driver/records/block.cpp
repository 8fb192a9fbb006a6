#include "driver/records/block.h"

#include <algorithm>

namespace dictdriver::driver {

Block<uint8_t> DupBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  Block<uint8_t> copy = NewBlock<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return copy;
}

Block<char16_t> DupWideString(TextView text) {
  Block<char16_t> copy = NewBlock<char16_t>(text.size() + 1);
  text.copy(copy.get(), text.size());
  return copy;
}

Block<char16_t> DupWideString(const char16_t* text) { return text ? DupWideString(TextView(text)) : nullptr; }

}  // namespace dictdriver::driver
