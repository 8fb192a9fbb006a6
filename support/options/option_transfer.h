#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/text.h"
#include "tolib/options.h"

namespace dictdriver {

// Carries options from the profile or to it, so that each group lists its entries once. When it reads, an
// entry that is missing or malformed leaves the value as it is.
class OptionTransfer {
 public:
  enum class Direction : bool { kRead, kWrite };

  explicit OptionTransfer(Direction direction) : direction_(direction) {}

  // Of the entries that follow. The name is borrowed.
  void Section(TextView section) { section_ = section; }

  // Exactly "Yes" or "No".
  void Entry(TextView key, bool& value);
  void Entry(TextView key, uint16_t& value);
  void Entry(TextView key, uint32_t& value);
  void Entry(TextView key, CString& value);
  // "left,top,right,bottom".
  void Entry(TextView key, OptionRect& value);
  // Decimal, hexadecimal after "0x" or octal after "0".
  void Colour(TextView key, uint32_t& value);
  void Seconds(TextView key, uint32_t& milliseconds);

  // `names` is in the order of the enumeration. Any other text, or none, reads as its first value.
  template <typename Enum>
  void Named(TextView key, Enum& value, std::span<const TextView> names) {
    value = static_cast<Enum>(NameIndex(key, static_cast<size_t>(value), names));
  }

  // False once an entry could not be written.
  bool ok() const { return ok_; }

 private:
  size_t NameIndex(TextView key, size_t index, std::span<const TextView> names);

  Direction direction_;
  TextView section_;
  bool ok_ = true;
};

// `Describe` passes every entry of a group to the transfer.
template <typename Group>
using Describe = void(OptionTransfer&, Group&);

template <typename Group>
void LoadGroup(Group& group, Describe<Group>* describe) {
  OptionTransfer transfer(OptionTransfer::Direction::kRead);
  describe(transfer, group);
}

template <typename Group>
bool SaveGroup(Group group, Describe<Group>* describe) {
  OptionTransfer transfer(OptionTransfer::Direction::kWrite);
  describe(transfer, group);
  return transfer.ok();
}

}  // namespace dictdriver
