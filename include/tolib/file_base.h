#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/bytes.h"
#include "tolib/error_code.h"
#include "tolib/object.h"
#include "tolib/result.h"

namespace dictdriver {

// One of the first three, with kCreate where wanted.
enum class OpenFlags : uint32_t {
  kRead = 0x0,
  kWrite = 0x1,
  kReadWrite = 0x2,
  kCreate = 0x1000,  // makes the file, or empties the one that is there
};

constexpr OpenFlags operator|(OpenFlags a, OpenFlags b) {
  return static_cast<OpenFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

enum class SeekOrigin : uint8_t { kBegin, kCurrent, kEnd };

// A file whose operations answer with codes, which they also record on the thread's error chain. One that is
// not open answers kInvalidFile. A file serves one caller at a time.
class CSFileBase : public CSObject {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSFileBase", &CSObject::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  // The number of bytes read, which is less than asked only at the end. kEndOfFile when that leaves none.
  virtual CSResult<size_t> Read(MutableBytes buffer) = 0;
  virtual CSErrorCode Write(ByteView data) = 0;
  // Closing a closed file succeeds.
  virtual CSErrorCode Close() = 0;
  // Closes, whatever fails.
  virtual void Abort() noexcept = 0;

  // The new position.
  virtual CSResult<uint64_t> Seek(uint64_t offset, SeekOrigin origin) = 0;
  CSErrorCode SeekToBegin() { return Seek(0, SeekOrigin::kBegin).code(); }
  CSResult<uint64_t> SeekToEnd() { return Seek(0, SeekOrigin::kEnd); }

  // These two record no error.
  virtual std::optional<uint64_t> GetPosition() const = 0;
  virtual std::optional<uint64_t> GetLength() const = 0;
  virtual CSErrorCode SetLength(uint64_t length) = 0;

  // For callers that share the file among threads; no other operation takes the lock.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;

  // Another opening of the same file, with a position of its own.
  virtual CSResult<std::unique_ptr<CSFileBase>> Clone(OpenFlags) const { return CSErrorCode::kNotSupported; }
};

}  // namespace dictdriver
