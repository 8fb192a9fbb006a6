/*
 * Carries bytes between objects and memory in a direction fixed at creation: a storing archive
 * appends to the caller's buffer, a loading one consumes the caller's bytes from front to back. A
 * null sink marks the loading kind. Writing passes through Sink and reading through Read, which
 * make the checks.
 */
#pragma once

#include <algorithm>
#include <concepts>

#include "platform/bytes.h"
#include "platform/exceptions.h"

namespace dictdriver {

// A one-way channel through which objects store or load themselves. Fails with CArchiveException.
class CArchive {
 public:
  // Both borrow their bytes.
  static CArchive Storing(Bytes& sink) { return CArchive(&sink, {}); }
  static CArchive Loading(ByteView source) { return CArchive(nullptr, source); }

  bool IsStoring() const { return sink_ != nullptr; }

  void Write(ByteView bytes) { AppendBytes(Sink(), bytes); }

  // Gives the full count or throws: with 3 bytes left, ReadInteger<uint32_t> fails.
  ByteView Read(size_t count) {
    if (IsStoring()) throw CArchiveException(ArchiveError::kWriteOnly);
    const ByteView bytes = source_.Take(count);
    if (!source_.ok()) throw CArchiveException(ArchiveError::kEndOfFile);
    return bytes;
  }

  // T cannot be deduced from the argument, so a caller has to state the stored width.
  template <std::integral T>
  void WriteInteger(std::type_identity_t<T> value) {
    AppendLittle<T>(Sink(), value);
  }

  template <std::integral T>
  T ReadInteger() {
    return LoadLittle<T>(Read(sizeof(T)));
  }

 private:
  CArchive(Bytes* sink, ByteView source) : sink_(sink), source_(source) {}

  Bytes& Sink() {
    if (!IsStoring()) throw CArchiveException(ArchiveError::kReadOnly);
    return *sink_;
  }

  Bytes* sink_;
  ByteReader source_;
};

}  // namespace dictdriver
