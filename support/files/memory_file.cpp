/*
 * Two in-memory backends implement the platform file interface for the two memory file classes at
 * the end. One works on a byte buffer that its owner holds. The other keeps blocks that stay where
 * they are while the file grows. Each constructor passes its backend to Attach. Neither backend
 * takes a lock.
 */
#include "tolib/memory_file.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace dictdriver {
namespace {

class BorrowedBlock final : public platform::File {
 public:
  // Keeps a reference, so the buffer must outlive this object.
  explicit BorrowedBlock(Bytes& bytes) : bytes_(bytes) {}

  size_t ReadAt(uint64_t offset, MutableBytes buffer) override {
    // Returning here keeps the subtraction below from wrapping. With 10 bytes held, offset 8 and a
    // buffer of 5 give 2 bytes, and offset 12 gives 0.
    if (offset >= bytes_.size()) return 0;
    const size_t count = std::min<size_t>(buffer.size(), bytes_.size() - offset);
    std::copy_n(bytes_.data() + offset, count, buffer.data());
    return count;
  }

  void WriteAt(uint64_t offset, ByteView bytes) override {
    // An empty write beyond the end does not extend the file.
    if (bytes.empty()) return;
    if (offset + bytes.size() > bytes_.size()) Resize(offset + bytes.size());
    std::ranges::copy(bytes, bytes_.data() + offset);
  }

  uint64_t Size() override { return bytes_.size(); }
  void Resize(uint64_t size) override { bytes_.resize(size); }

 private:
  Bytes& bytes_;
};

// Blocks of one size, so that growing moves nothing. Only the bytes that a resize adds are cleared: those
// that are written need not be.
class BlockChain final : public platform::File {
 public:
  size_t ReadAt(uint64_t offset, MutableBytes buffer) override {
    if (offset >= size_) return 0;
    const size_t count = std::min<size_t>(buffer.size(), size_ - offset);
    ForEachPiece(offset, count, [&](uint8_t* piece, size_t done, size_t length) {
      std::copy_n(piece, length, buffer.data() + done);
    });
    return count;
  }

  void WriteAt(uint64_t offset, ByteView bytes) override {
    if (bytes.empty()) return;
    // New blocks hold indeterminate bytes, so a gap is cleared first. With size 10, writing 4
    // bytes at 20 clears 10 to 19 and ends with size 24.
    if (offset > size_) Resize(offset);
    Reserve(offset + bytes.size());
    ForEachPiece(offset, bytes.size(), [&](uint8_t* piece, size_t done, size_t length) {
      std::copy_n(bytes.data() + done, length, piece);
    });
    // The maximum keeps a write inside the file from shortening it.
    size_ = std::max(size_, offset + bytes.size());
  }

  uint64_t Size() override { return size_; }

  void Resize(uint64_t size) override {
    // The blocks must exist before ForEachPiece clears the added range. That range starts at the
    // old size, so bytes left over from an earlier shrink are cleared too.
    Reserve(size);
    if (size > size_) {
      ForEachPiece(size_, size - size_,
                   [](uint8_t* piece, size_t, size_t length) { std::fill_n(piece, length, 0); });
    }
    blocks_.resize(BlocksFor(size));
    size_ = size;
  }

 private:
  static constexpr size_t kBlockSize = size_t{1} << 16;

  // Rounds up: 0 bytes need no block, 65536 need one and 65537 need two.
  static size_t BlocksFor(uint64_t size) { return static_cast<size_t>((size + kBlockSize - 1) / kBlockSize); }

  void Reserve(uint64_t size) {
    for (size_t count = BlocksFor(size); blocks_.size() < count;) {
      blocks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(kBlockSize));
    }
  }

  // Calls `visit` for each stretch of [offset, offset + count) that lies in one block, with how much of the
  // range came before it.
  template <typename Visit>
  void ForEachPiece(uint64_t offset, size_t count, Visit visit) {
    // The range must already have its blocks. Offset 65530 with count 10 gives 6 bytes at the end
    // of block 0, then 4 at the start of block 1.
    for (size_t done = 0; done < count;) {
      const uint64_t at = offset + done;
      const size_t within = static_cast<size_t>(at % kBlockSize);
      const size_t length = std::min(count - done, kBlockSize - within);
      visit(blocks_[static_cast<size_t>(at / kBlockSize)].get() + within, done, length);
      done += length;
    }
  }

  std::vector<std::unique_ptr<uint8_t[]>> blocks_;
  uint64_t size_ = 0;
};

}  // namespace

CSBlockMemoryFile::CSBlockMemoryFile() { Attach(std::make_unique<BlockChain>()); }

CSMemoryFile::CSMemoryFile(Bytes contents) : bytes_(std::move(contents)) {
  Attach(std::make_unique<BorrowedBlock>(bytes_));
}

}  // namespace dictdriver
