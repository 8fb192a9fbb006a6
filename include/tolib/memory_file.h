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

// A file in memory that grows without moving what it holds, so that it costs little more than its length
// however it grows: for bytes of an amount not known beforehand, such as an expansion. Open from the start.
class CSBlockMemoryFile final : public CSFileImpl {
 public:
  CSBlockMemoryFile();
};

}  // namespace dictdriver
