#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "tolib/file_base.h"

namespace dictdriver {

// Turns many small reads and writes into few large ones. It borrows its file, whose position it does not keep
// in step. Only Flush and Close can tell that the last bytes could not be written.
class CSFileBuffer final : public CSFileBase {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSFileBuffer", &CSFileBase::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  static constexpr size_t kDefaultSize = 64512;

  // Starts at the file's position. A size of 0 means the default.
  explicit CSFileBuffer(CSFileBase& file, size_t buffer_size = 0);
  CSFileBuffer(const CSFileBuffer&) = delete;
  CSFileBuffer& operator=(const CSFileBuffer&) = delete;
  ~CSFileBuffer() override { Flush(); }

  CSErrorCode Flush() noexcept;
  // Both flush first.
  CSErrorCode SetFile(CSFileBase& file);
  CSErrorCode SetBufferSize(size_t buffer_size);

  CSResult<size_t> Read(MutableBytes buffer) override;
  CSErrorCode Write(ByteView data) override;
  CSErrorCode Close() override;
  void Abort() noexcept override;
  CSResult<uint64_t> Seek(uint64_t offset, SeekOrigin origin) override;
  std::optional<uint64_t> GetPosition() const override;
  std::optional<uint64_t> GetLength() const override;
  CSErrorCode SetLength(uint64_t) override { return CSErrorCode::kNotSupported; }
  void Lock() override { file_->Lock(); }
  void Unlock() override { file_->Unlock(); }

 private:
  bool IsOpen() const { return file_->GetPosition().has_value(); }
  // Whether the position lies in the first `extent` bytes of the window.
  bool IsWithin(size_t extent) const {
    return position_ >= window_start_ && position_ - window_start_ < extent;
  }
  // Leaves it empty, at the position.
  CSErrorCode MoveWindow();
  CSErrorCode FillWindow();

  CSFileBase* file_;
  uint64_t position_;
  Bytes window_;
  uint64_t window_start_ = 0;
  size_t valid_ = 0;
  bool dirty_ = false;
};

// Copies from position to position until `count` bytes have gone or the source ends. Answers how many went.
CSResult<uint64_t> CopyFileBytes(CSFileBase& source, CSFileBase& target, uint64_t count = UINT64_MAX);

}  // namespace dictdriver
