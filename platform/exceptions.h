// The exceptions of the platform. The layers above catch them where they arise and turn them into codes.
#pragma once

#include <cstdint>
#include <exception>
#include <new>

#include "dictdriver/automation.h"

namespace dictdriver {

// Error codes are computed from these two sets of causes, so their numbers are fixed.
enum class FileError : uint32_t {
  kNone = 0,
  kGeneric = 1,
  kNotFound = 2,
  kBadPath = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidFile = 6,
  kRemoveCurrentDirectory = 7,
  kDirectoryFull = 8,
  kBadSeek = 9,
  kHardwareIo = 10,
  kSharingViolation = 11,
  kLockViolation = 12,
  kDiskFull = 13,
  kEndOfFile = 14,
  kAlreadyExists = 32,
};

enum class ArchiveError : uint32_t {
  kNone = 0,
  kGeneric = 1,
  kReadOnly = 2,
  kEndOfFile = 3,
  kWriteOnly = 4,
  kBadIndex = 5,
  kBadClass = 6,
  kBadSchema = 7,
};

// Standard containers report exhausted memory themselves, so this one stands outside the CException family.
using CMemoryException = std::bad_alloc;

class DB_EXPORT CException : public std::exception {
 public:
  const char* what() const noexcept override { return description_; }

 protected:
  // `description` is a literal.
  explicit CException(const char* description = "the operation failed") : description_(description) {}

 private:
  const char* description_;
};

struct DB_EXPORT CResourceException : CException {
  CResourceException() : CException("a required resource is unavailable") {}
};

struct DB_EXPORT CNotSupportedException : CException {
  CNotSupportedException() : CException("the operation is not supported") {}
};

struct DB_EXPORT CInvalidArgException : CException {
  CInvalidArgException() : CException("an argument is invalid") {}
};

struct DB_EXPORT CFileException : CException {
  explicit CFileException(FileError error, int system_reason = 0)
      : CException("a file operation failed"), cause(error), system_error(system_reason) {}
  FileError cause;
  int system_error;  // the errno of the system call that refused, or 0 where none did
};

struct DB_EXPORT CArchiveException : CException {
  explicit CArchiveException(ArchiveError error) : CException("an archive operation failed"), cause(error) {}
  ArchiveError cause;
};

struct DB_EXPORT COleException : CException {
  explicit COleException(HRESULT code) : CException("an automation call failed"), result(code) {}
  HRESULT result;
};

}  // namespace dictdriver
