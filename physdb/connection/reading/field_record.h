#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "physdb/connection/reading/range_request.h"
#include "platform/bytes.h"

namespace dictdriver {

// The values of some fields in one block: a bit for each field that says whether it has a value, in count / 8
// + 1 bytes, then each value at its field's size.
class PhysDbFieldRecord {
 public:
  explicit PhysDbFieldRecord(std::vector<DictionaryField*> fields = {});

  const std::vector<DictionaryField*>& GetFields() const { return fields_; }
  ByteView bytes() const { return bytes_; }
  std::optional<ByteView> GetValue(size_t position) const;

  // A value is cut to its place, or padded with zeros.
  void Fill(const FieldValueReader& read_value);

 private:
  std::vector<DictionaryField*> fields_;
  std::vector<size_t> offsets_;  // of each value, and of the end
  Bytes bytes_;
};

}  // namespace dictdriver
