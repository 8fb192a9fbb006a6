// dBASE memo files (.dbt), of level III and level IV.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "modules/xbase/format/dbf.h"
#include "platform/file_system.h"

namespace dictdriver::xbase {

// Throws DamagedFile and CFileException.
class MemoFile {
 public:
  // `version` is that of the table.
  MemoFile(std::unique_ptr<platform::File> file, DbfVersion version);

  // The contents of a file without memos.
  static Bytes Empty();

  // Block 0 stands for no memo, and reads as empty.
  std::string Read(uint32_t block);

  // Answers the memo's block.
  uint32_t Append(std::string_view text);

 private:
  std::string ReadToEndMark(uint64_t offset);

  std::unique_ptr<platform::File> file_;
  DbfVersion version_;
  uint32_t block_size_;
};

}  // namespace dictdriver::xbase
