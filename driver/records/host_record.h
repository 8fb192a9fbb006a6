// Reading records that the host made. Such a record may be null, or shorter than the driver's own, and it may
// lead back to itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "driver/errors/failure.h"

namespace dictdriver::driver {

// Whether `record` is there, and reaches to the end of what `part` is in the complete record `whole`.
template <typename Record, typename Part>
bool Reaches(const Record* record, const Record& whole, const Part& part) {
  const ptrdiff_t end = reinterpret_cast<const char*>(&part + 1) - reinterpret_cast<const char*>(&whole);
  return record && record->size >= static_cast<size_t>(end);
}

template <typename Record, typename Value>
bool HasMember(const Record* record, Value Record::*member) {
  static constexpr Record kWhole{};
  return Reaches(record, kWhole, kWhole.*member);
}

// 0 or null for a member that the record does not have.
template <typename Record, typename Value>
Value Member(const Record* record, Value Record::*member) {
  return HasMember(record, member) ? record->*member : Value{};
}

// A list or a data block. Without its array it is empty, whatever its count says.
template <typename Record, typename Element>
std::span<const Element> ListMember(const Record* record, uint32_t Record::*count, Element* Record::*array) {
  const Element* elements = Member(record, array);
  return {elements, elements ? Member(record, count) : 0};
}

// How far a walk has descended into nested records.
class Depth {
 public:
  static constexpr int kLimit = 1000;

  // Fails with DB_INVALID_ARGUMENT beyond the limit.
  Depth Deeper() const {
    Require(level_ < kLimit, DB_INVALID_ARGUMENT);
    Depth deeper;
    deeper.level_ = level_ + 1;
    return deeper;
  }

 private:
  int level_ = 0;
};

}  // namespace dictdriver::driver
