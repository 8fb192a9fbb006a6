#pragma once

#include <cstdint>
#include <memory>

#include "modules/xbase/format/dbf.h"
#include "platform/file_system.h"

namespace dictdriver::xbase {

// A table of any size, read on demand. Throws DamagedFile and CFileException.
class DbfReader {
 public:
  explicit DbfReader(std::unique_ptr<platform::File> file);

  const DbfLayout& layout() const { return layout_; }

  // `number` is 1 to layout().record_count. The record lasts until the next call.
  Record Read(uint32_t number);

 private:
  std::unique_ptr<platform::File> file_;
  DbfLayout layout_;
  Bytes buffer_;
  uint32_t first_buffered_ = 1;
  uint32_t buffered_count_ = 0;
};

}  // namespace dictdriver::xbase
