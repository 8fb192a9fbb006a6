#pragma once

#include <memory>
#include <mutex>

#include "platform/file_system.h"
#include "tolib/file_base.h"

namespace dictdriver {

// Gives a file of the platform a position, and turns its exceptions into codes.
class CSFileImpl : public CSFileBase {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSFileImpl", &CSFileBase::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  bool IsOpen() const { return file_ != nullptr; }

  CSResult<size_t> Read(MutableBytes buffer) override;
  CSErrorCode Write(ByteView data) override;
  CSErrorCode Close() override;
  void Abort() noexcept override { file_.reset(); }
  CSResult<uint64_t> Seek(uint64_t offset, SeekOrigin origin) override;
  std::optional<uint64_t> GetPosition() const override;
  std::optional<uint64_t> GetLength() const override;
  CSErrorCode SetLength(uint64_t length) override;
  void Lock() override { lock_.lock(); }
  void Unlock() override { lock_.unlock(); }

  // Of the open file itself, whatever its name names by now. Nothing when it is closed, or cannot tell.
  std::optional<platform::FileStatus> GetStatus() const { return file_ ? file_->Status() : std::nullopt; }

 protected:
  // Replaces the file that was open, and goes to the beginning.
  void Attach(std::unique_ptr<platform::File> file);

 private:
  template <typename Operation>
  auto WithOpenFile(Operation operation);

  std::unique_ptr<platform::File> file_;
  uint64_t position_ = 0;
  std::recursive_mutex lock_;
};

}  // namespace dictdriver
