#pragma once

#include <utility>

#include "platform/bytes.h"
#include "tolib/file_impl.h"

namespace dictdriver {

// A file in memory, open from the start, at its beginning. Its bytes survive Close.
class CSMemoryFile final : public CSFileImpl {
 public:
  explicit CSMemoryFile(Bytes contents = {});

  // Valid until the next change.
  ByteView bytes() const { return bytes_; }
  // Leaves the file empty and closed.
  Bytes TakeBytes() {
    Abort();
    return std::exchange(bytes_, {});
  }

 private:
  Bytes bytes_;
};

}  // namespace dictdriver
