#include "tolib/file_impl.h"

#include <limits>
#include <utility>

#include "tolib/error_exceptions.h"

namespace dictdriver {
namespace {

constexpr uint64_t kMaxPosition = std::numeric_limits<int64_t>::max();

}  // namespace

template <typename Operation>
auto CSFileImpl::WithOpenFile(Operation operation) {
  using Answer = decltype(operation());
  return file_ ? CatchAsCode(operation) : Answer(SetError(CSErrorCode::kInvalidFile));
}

void CSFileImpl::Attach(std::unique_ptr<platform::File> file) {
  file_ = std::move(file);
  position_ = 0;
}

CSResult<size_t> CSFileImpl::Read(MutableBytes buffer) {
  return WithOpenFile([&]() -> CSResult<size_t> {
    const size_t count = file_->ReadAt(position_, buffer);
    if (count == 0 && !buffer.empty()) return SetError(CSErrorCode::kEndOfFile);
    position_ += count;
    return count;
  });
}

CSErrorCode CSFileImpl::Write(ByteView data) {
  return WithOpenFile([&] {
    file_->WriteAt(position_, data);
    position_ += data.size();
    return CSErrorCode::kOk;
  });
}

CSErrorCode CSFileImpl::Close() {
  file_.reset();
  return CSErrorCode::kOk;
}

CSResult<uint64_t> CSFileImpl::Seek(uint64_t offset, SeekOrigin origin) {
  return WithOpenFile([&]() -> CSResult<uint64_t> {
    uint64_t base = 0;
    if (origin == SeekOrigin::kCurrent) base = position_;
    if (origin == SeekOrigin::kEnd) base = file_->Size();
    if (offset > kMaxPosition - base) return SetError(CSErrorCode::kBadSeek);
    position_ = base + offset;
    return position_;
  });
}

std::optional<uint64_t> CSFileImpl::GetPosition() const {
  if (!file_) return std::nullopt;
  return position_;
}

std::optional<uint64_t> CSFileImpl::GetLength() const {
  if (!file_) return std::nullopt;
  try {
    return file_->Size();
  } catch (const CException&) {
    return std::nullopt;
  }
}

CSErrorCode CSFileImpl::SetLength(uint64_t length) {
  return WithOpenFile([&] {
    file_->Resize(length);
    return CSErrorCode::kOk;
  });
}

}  // namespace dictdriver
