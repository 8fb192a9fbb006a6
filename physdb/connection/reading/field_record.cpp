/*
 * Lays out the values of several fields in one block of memory, with presence bits in front, and
 * fills it anew for each record.
 */
#include "physdb/connection/reading/field_record.h"

#include <algorithm>
#include <utility>

#include "dictionary/model/field.h"
#include "tolib/bits.h"

namespace dictdriver {

PhysDbFieldRecord::PhysDbFieldRecord(std::vector<DictionaryField*> fields)
    : fields_(std::move(fields)), offsets_{fields_.size() / kBitsPerByte + 1} {
  for (const DictionaryField* field : fields_) offsets_.push_back(offsets_.back() + field->GetValueSize());
  bytes_.resize(offsets_.back());
}

std::optional<ByteView> PhysDbFieldRecord::GetValue(size_t position) const {
  if (position >= fields_.size() || !TestBit(bytes_, position)) return std::nullopt;
  // The view points into the block, so the next Fill changes what it shows.
  return bytes().subspan(offsets_[position], offsets_[position + 1] - offsets_[position]);
}

void PhysDbFieldRecord::Fill(const FieldValueReader& read_value) {
  // Clears the old presence bits as well as the padding behind short values.
  std::ranges::fill(bytes_, 0);
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::optional<Bytes> value = read_value(*fields_[i]);
    if (!value) continue;
    SetBit(bytes_, i);
    std::copy_n(value->data(), std::min(value->size(), offsets_[i + 1] - offsets_[i]),
                bytes_.data() + offsets_[i]);
  }
}

}  // namespace dictdriver
