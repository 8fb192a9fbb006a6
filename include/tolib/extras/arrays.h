// Arrays of pairs, of bits and of untyped blocks. Changes and indexes behave as in CSValueArray.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/bytes.h"
#include "tolib/object.h"
#include "tolib/value_array.h"

namespace dictdriver {

using CSPairArray = CSValueArray<std::pair<uint32_t, uint32_t>>;

// Blocks from std::malloc. Only the operations that say so free them.
class CSVoidPtrArray : public CSValueArray<void*> {
 public:
  void RemoveAtAndFree(size_t index) {
    std::free(GetAt(index));
    RemoveAt(index);
  }
  void RemoveAndFree(void* block) {
    if (const auto index = IndexOf(block)) RemoveAtAndFree(*index);
  }
  void FreeAll() {
    for (void* block : *this) std::free(block);
    RemoveAll();
  }
};

class CSBitArray : public CSObject {
 public:
  uint32_t size() const { return count_; }
  // New bits are clear.
  bool SetSize(uint32_t count);

  bool Test(uint32_t index) const;
  void Set(uint32_t index, bool value = true);
  void Clear(uint32_t index) { Set(index, false); }
  // The two runs may overlap.
  void Move(uint32_t from, uint32_t to, uint32_t count);

  ByteView GetBytes() const { return {bytes_.data(), bytes_.size()}; }
  // False, with nothing changed, unless `bytes` is exactly what that many bits take.
  bool SetBytes(uint32_t count, ByteView bytes);

  // The count of the bits and that of the bytes, each a u32, then the bytes.
  CSErrorCode DoSerialize(CArchive& archive) override;

 private:
  void CheckRun(uint32_t first, uint32_t count) const;

  uint32_t count_ = 0;
  CSByteArray bytes_;
};

}  // namespace dictdriver
