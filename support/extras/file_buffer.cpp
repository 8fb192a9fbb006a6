#include "tolib/extras/file_buffer.h"

#include <algorithm>
#include <limits>

#include "tolib/error_exceptions.h"

namespace dictdriver {

CSFileBuffer::CSFileBuffer(CSFileBase& file, size_t buffer_size)
    : file_(&file),
      position_(file.GetPosition().value_or(0)),
      window_(buffer_size > 0 ? buffer_size : kDefaultSize) {}

CSErrorCode CSFileBuffer::Flush() noexcept {
  if (!dirty_) return CSErrorCode::kOk;
  CSErrorCode code = file_->Seek(window_start_, SeekOrigin::kBegin).code();
  if (!Failed(code)) code = file_->Write(ByteView(window_).first(valid_));
  dirty_ = Failed(code);
  return code;
}

CSErrorCode CSFileBuffer::MoveWindow() {
  if (const CSErrorCode code = Flush(); Failed(code)) return code;
  window_start_ = position_;
  valid_ = 0;
  return file_->Seek(position_, SeekOrigin::kBegin).code();
}

CSErrorCode CSFileBuffer::FillWindow() {
  if (const CSErrorCode code = MoveWindow(); Failed(code)) return code;
  const CSResult<size_t> count = file_->Read(window_);
  if (count) valid_ = *count;
  return count.code();
}

CSErrorCode CSFileBuffer::SetFile(CSFileBase& file) {
  if (const CSErrorCode code = Flush(); Failed(code)) return code;
  file_ = &file;
  position_ = file.GetPosition().value_or(0);
  return MoveWindow();
}

CSErrorCode CSFileBuffer::SetBufferSize(size_t buffer_size) {
  return CatchAsCode([&] {
    const CSErrorCode code = MoveWindow();
    if (!Failed(code)) window_ = Bytes(buffer_size > 0 ? buffer_size : kDefaultSize);
    return code;
  });
}

CSResult<size_t> CSFileBuffer::Read(MutableBytes buffer) {
  if (!IsOpen()) return SetError(CSErrorCode::kInvalidFile);
  size_t done = 0;
  while (done < buffer.size()) {
    const CSErrorCode code = IsWithin(valid_) ? CSErrorCode::kOk : FillWindow();
    if (code == CSErrorCode::kEndOfFile && done > 0) break;
    if (Failed(code)) return code;
    const size_t offset = position_ - window_start_;
    const size_t count = std::min(buffer.size() - done, valid_ - offset);
    std::copy_n(&window_[offset], count, &buffer[done]);
    position_ += count;
    done += count;
  }
  return done;
}

CSErrorCode CSFileBuffer::Write(ByteView data) {
  if (!IsOpen()) return SetError(CSErrorCode::kInvalidFile);
  while (!data.empty()) {
    // The valid bytes may grow at their end, but must not get a gap.
    if (!IsWithin(std::min(valid_ + 1, window_.size()))) {
      if (const CSErrorCode code = MoveWindow(); Failed(code)) return code;
    }
    const size_t offset = position_ - window_start_;
    const size_t count = std::min(data.size(), window_.size() - offset);
    std::copy_n(data.begin(), count, &window_[offset]);
    valid_ = std::max(valid_, offset + count);
    dirty_ = true;
    position_ += count;
    data = data.subspan(count);
  }
  return CSErrorCode::kOk;
}

CSErrorCode CSFileBuffer::Close() {
  const CSErrorCode code = Flush();
  if (!Failed(code)) return file_->Close();
  Abort();
  return code;
}

void CSFileBuffer::Abort() noexcept {
  dirty_ = false;
  file_->Abort();
}

CSResult<uint64_t> CSFileBuffer::Seek(uint64_t offset, SeekOrigin origin) {
  std::optional<uint64_t> base = origin == SeekOrigin::kEnd ? GetLength() : GetPosition();
  if (!base) return SetError(CSErrorCode::kInvalidFile);
  if (origin == SeekOrigin::kBegin) base = 0;
  if (offset > std::numeric_limits<int64_t>::max() - *base) return SetError(CSErrorCode::kBadSeek);
  position_ = *base + offset;
  return position_;
}

std::optional<uint64_t> CSFileBuffer::GetPosition() const {
  if (!IsOpen()) return std::nullopt;
  return position_;
}

std::optional<uint64_t> CSFileBuffer::GetLength() const {
  const std::optional<uint64_t> length = file_->GetLength();
  if (!length || !dirty_) return length;
  return std::max(*length, window_start_ + valid_);
}

CSResult<uint64_t> CopyFileBytes(CSFileBase& source, CSFileBase& target, uint64_t count) {
  return CatchAsCode([&]() -> CSResult<uint64_t> {
    Bytes piece(CSFileBuffer::kDefaultSize);
    uint64_t copied = 0;
    while (copied < count) {
      const CSResult<size_t> read =
          source.Read(MutableBytes(piece).first(std::min(piece.size(), count - copied)));
      if (read.code() == CSErrorCode::kEndOfFile) break;
      if (!read) return read.code();
      if (const CSErrorCode code = target.Write(ByteView(piece).first(*read)); Failed(code)) return code;
      copied += *read;
    }
    return copied;
  });
}

}  // namespace dictdriver
