#include "tolib/memory_file.h"

#include <algorithm>
#include <memory>

namespace dictdriver {
namespace {

class BorrowedBlock final : public platform::File {
 public:
  explicit BorrowedBlock(Bytes& bytes) : bytes_(bytes) {}

  size_t ReadAt(uint64_t offset, MutableBytes buffer) override {
    if (offset >= bytes_.size()) return 0;
    const size_t count = std::min<size_t>(buffer.size(), bytes_.size() - offset);
    std::copy_n(bytes_.data() + offset, count, buffer.data());
    return count;
  }

  void WriteAt(uint64_t offset, ByteView bytes) override {
    if (bytes.empty()) return;
    if (offset + bytes.size() > bytes_.size()) Resize(offset + bytes.size());
    std::ranges::copy(bytes, bytes_.data() + offset);
  }

  uint64_t Size() override { return bytes_.size(); }
  void Resize(uint64_t size) override { bytes_.resize(size); }

 private:
  Bytes& bytes_;
};

}  // namespace

CSMemoryFile::CSMemoryFile(Bytes contents) : bytes_(std::move(contents)) {
  Attach(std::make_unique<BorrowedBlock>(bytes_));
}

}  // namespace dictdriver
