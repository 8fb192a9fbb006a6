#pragma once

#include <exception>

namespace dictdriver::xbase {

enum class FileKind { kTable, kIndex, kMemo };

// Thrown by every reader here when a file contradicts its format.
struct DamagedFile : std::exception {
  explicit DamagedFile(FileKind file) : kind(file) {}

  const char* what() const noexcept override {
    constexpr const char* kTexts[] = {"the table is damaged", "the index is damaged",
                                      "the memo file is damaged"};
    return kTexts[static_cast<int>(kind)];
  }

  FileKind kind;
};

inline void Require(bool condition, FileKind file) {
  if (!condition) throw DamagedFile(file);
}

}  // namespace dictdriver::xbase
