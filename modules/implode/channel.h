#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/contracts/implode.h"

namespace dictdriver::dcl {

// The caller's two callbacks.
struct Channel {
  size_t Read(MutableBytes buffer) const {
    auto size = static_cast<uint32_t>(buffer.size());
    return std::min<size_t>(read(reinterpret_cast<char*>(buffer.data()), &size, parameter), buffer.size());
  }

  void Write(MutableBytes bytes) const {
    auto size = static_cast<uint32_t>(bytes.size());
    if (size != 0) write(reinterpret_cast<char*>(bytes.data()), &size, parameter);
  }

  DclRead* read;
  DclWrite* write;
  void* parameter;
};

}  // namespace dictdriver::dcl
