#include "tolib/extras/arrays.h"

#include <algorithm>

#include "platform/archive.h"
#include "tolib/bits.h"
#include "tolib/error_exceptions.h"

namespace dictdriver {

bool CSBitArray::SetSize(uint32_t count) {
  if (!bytes_.SetSize(BytesForBits(count))) return false;
  const uint32_t old_count = std::exchange(count_, count);
  // The byte that was the last may still hold bits from a longer past.
  for (uint32_t index = old_count; index < count && index % kBitsPerByte != 0; ++index) Clear(index);
  return true;
}

void CSBitArray::CheckRun(uint32_t first, uint32_t count) const {
  if (uint64_t{first} + count > count_) throw CInvalidArgException();
}

bool CSBitArray::Test(uint32_t index) const {
  CheckRun(index, 1);
  return TestBit(GetBytes(), index);
}

void CSBitArray::Set(uint32_t index, bool value) {
  CheckRun(index, 1);
  (value ? SetBit : ClearBit)({bytes_.data(), bytes_.size()}, index);
}

void CSBitArray::Move(uint32_t from, uint32_t to, uint32_t count) {
  CheckRun(std::max(from, to), count);
  for (uint32_t done = 0; done < count; ++done) {
    const uint32_t offset = to > from ? count - 1 - done : done;
    Set(to + offset, Test(from + offset));
  }
}

bool CSBitArray::SetBytes(uint32_t count, ByteView bytes) {
  if (bytes.size() != BytesForBits(count) || !SetSize(count)) return false;
  std::ranges::copy(bytes, bytes_.data());
  return true;
}

CSErrorCode CSBitArray::DoSerialize(CArchive& archive) {
  return CatchAsCode([&] {
    if (archive.IsStoring()) {
      archive.WriteInteger<uint32_t>(count_);
      archive.WriteInteger<uint32_t>(static_cast<uint32_t>(bytes_.size()));
      archive.Write(GetBytes());
      return CSErrorCode::kOk;
    }
    const auto count = archive.ReadInteger<uint32_t>();
    const ByteView bytes = archive.Read(archive.ReadInteger<uint32_t>());
    if (bytes.size() != BytesForBits(count)) return SetError(CSErrorCode::kArchiveBadIndex);
    return SetBytes(count, bytes) ? CSErrorCode::kOk : SetError(CSErrorCode::kOutOfMemory);
  });
}

}  // namespace dictdriver
