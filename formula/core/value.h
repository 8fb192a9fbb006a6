#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formula/core/range_flags.h"
#include "formula/core/value_type.h"
#include "platform/text.h"
#include "tolib/date_time_pair.h"

namespace dictdriver {

enum class FLValueTag : uint8_t {
  kNone = 0,
  kNumber = 1,    // scaled by 100
  kCurrency = 2,  // scaled by 100
  kInteger = 3,   // not scaled; only the compiler makes these, for counts and subscripts
  kBoolean = 4,
  kDate = 5,
  kTime = 6,
  kDateTime = 7,
  kString = 8,
  kRange = 9,
  kArray = 10,
};

constexpr bool IsScaledTag(FLValueTag tag) {
  return tag == FLValueTag::kNumber || tag == FLValueTag::kCurrency;
}
constexpr bool IsNumericTag(FLValueTag tag) { return IsScaledTag(tag) || tag == FLValueTag::kInteger; }

constexpr bool CanBoundRange(FLValueTag tag) {
  return tag >= FLValueTag::kNumber && tag <= FLValueTag::kString && tag != FLValueTag::kBoolean;
}

// The tag of a value of that type; kNone when the type has no values.
FLValueTag TagOfType(FLValueType type);

class FLValue;

// The tags of an array's elements and, when those are ranges, of their bounds.
struct FLArrayShape {
  FLValueTag element_tag = FLValueTag::kNone;
  FLValueTag range_element_tag = FLValueTag::kNone;

  // Whether there are arrays of this shape, and whether `value` can be one of their elements.
  bool IsValid() const;
  bool Admits(const FLValue& value) const;
};

// A value on the stack, in a variable or in a formula's result. It owns its text, bounds or elements.
//
// The accessors do not test the tag. The setters keep the storage of an earlier text, and a value that stops
// being a range or an array keeps those of its elements that hold no text, for a later one; so a value that
// is written once per row soon stops allocating. Such elements mean nothing, and a copy leaves them behind.
// The setters of simple values are always inline, for the interpreter's loop, which is too long for the
// compiler to inline them by itself.
class FLValue {
 public:
  FLValue() = default;
  FLValue(const FLValue& other);
  FLValue(FLValue&&) noexcept = default;
  FLValue& operator=(const FLValue& other);
  FLValue& operator=(FLValue&&) noexcept = default;
  ~FLValue() = default;

  static FLValue Number(double scaled, FLValueTag tag = FLValueTag::kNumber);
  static FLValue Integer(int32_t integer);
  static FLValue Boolean(bool truth);
  static FLValue Date(int32_t day);
  static FLValue Time(int32_t seconds);
  static FLValue DateTime(DateTimePair moment);
  static FLValue String(CString text);

  // Both bounds have one tag. A missing bound holds a placeholder.
  static FLValue Range(FLValue lower, FLValue upper, FLRangeFlags flags = {});

  // Every element has `element_tag`; when that is kRange, their bounds have `range_element_tag`.
  static FLValue Array(FLValueTag element_tag, std::vector<FLValue> elements,
                       FLValueTag range_element_tag = FLValueTag::kNone);

  // What a variable of that type holds before its first assignment; tagged kNone when the type has no values.
  static FLValue DefaultOf(FLValueType type);

  FLValueTag tag() const { return tag_; }

  // kNone for integers, and for ranges and arrays of them.
  FLValueType type() const;

  double number() const { return number_; }
  int32_t integer() const { return integer_; }
  bool boolean() const { return integer_ != 0; }
  int32_t day() const { return integer_; }      // of a Date or a DateTime
  int32_t seconds() const { return seconds_; }  // of a Time or a DateTime
  DateTimePair date_time() const { return {integer_, seconds_}; }
  const CString& text() const { return text_; }
  CString& text() { return text_; }

  // The tag of a range's bounds or of an array's elements.
  FLValueTag element_tag() const { return element_tag_; }
  FLValueTag range_element_tag() const { return range_element_tag_; }
  // The tag of the simple values inside, or of this one if it is simple.
  FLValueTag scalar_tag() const {
    if (tag_ < FLValueTag::kRange) return tag_;
    return element_tag_ == FLValueTag::kRange ? range_element_tag_ : element_tag_;
  }
  // For a range or an array whose simple values have all been given that tag.
  void set_scalar_tag(FLValueTag tag) {
    (element_tag_ == FLValueTag::kRange ? range_element_tag_ : element_tag_) = tag;
  }

  const FLValue& lower() const { return parts_.front(); }
  const FLValue& upper() const { return parts_.back(); }
  FLValue& lower() { return parts_.front(); }
  FLValue& upper() { return parts_.back(); }
  FLRangeFlags flags() const { return flags_; }
  void set_flags(FLRangeFlags flags) { flags_ = flags; }

  // Of an array; of a range, its two bounds.
  const std::vector<FLValue>& elements() const { return parts_; }
  std::vector<FLValue>& elements() { return parts_; }

  [[gnu::always_inline]] void SetNumber(double scaled, FLValueTag tag = FLValueTag::kNumber) {
    Become(tag);
    number_ = scaled;
  }
  void SetInteger(int32_t integer) { SetWords(FLValueTag::kInteger, integer, 0); }
  void SetBoolean(bool truth) { SetWords(FLValueTag::kBoolean, truth ? 1 : 0, 0); }
  void SetDate(int32_t day) { SetWords(FLValueTag::kDate, day, 0); }
  void SetTime(int32_t seconds) { SetWords(FLValueTag::kTime, 0, seconds); }
  void SetDateTime(DateTimePair moment) { SetWords(FLValueTag::kDateTime, moment.day, moment.seconds); }
  void SetString(TextView text) {
    text_.assign(text);
    Become(FLValueTag::kString);
  }

  // The bounds are taken as by Take, and are not this value or part of it.
  void SetRange(FLValue& lower, FLValue& upper, FLRangeFlags flags);
  // An array without elements.
  void SetArray(FLValueTag element_tag, FLValueTag range_element_tag = FLValueTag::kNone);

  // Copy and move assignment that keep this value's storage. `other` may be a bound or an element of it.
  // Assign changes nothing when memory runs out; Take leaves `other` fit only to be set again.
  [[gnu::always_inline]] void Assign(const FLValue& other) {
    if (other.tag_ >= FLValueTag::kString) return AssignOwning(other);
    number_ = other.number_;
    SetWords(other.tag_, other.integer_, other.seconds_);
  }
  void Take(FLValue& other) {
    if (other.tag_ >= FLValueTag::kString) return TakeOwning(other);
    Assign(other);
  }

  void Clear() { Become(FLValueTag::kNone); }

  // What the value holds beyond its own size: the storage of its text and of its bounds or elements, with
  // what they hold in turn, and what it keeps for later values.
  size_t HeldBytes() const;

  // Assign for a value that needs no storage, nor lets any go: a simple value other than a text, into a value
  // that holds no texts. Otherwise false, with nothing changed.
  bool AssignInPlace(const FLValue& other) {
    if (other.tag_ >= FLValueTag::kString ||
        (tag_ >= FLValueTag::kRange && scalar_tag() == FLValueTag::kString)) {
      return false;
    }
    number_ = other.number_;
    tag_ = other.tag_;
    integer_ = other.integer_;
    seconds_ = other.seconds_;
    return true;
  }

 private:
  [[gnu::always_inline]] void Become(FLValueTag tag) {
    if (tag_ >= FLValueTag::kRange && scalar_tag() == FLValueTag::kString) [[unlikely]] {
      ReleaseTexts();
    }
    tag_ = tag;
  }
  [[gnu::always_inline]] void SetWords(FLValueTag tag, int32_t integer, int32_t seconds) {
    Become(tag);
    integer_ = integer;
    seconds_ = seconds;
  }
  void AssignOwning(const FLValue& other);
  bool CanCopyPartsInPlace(const FLValue& other) const;
  void TakeOwning(FLValue& other);
  void AdoptParts(const FLValue& shape, std::vector<FLValue> parts);
  // Parts that hold texts are let go rather than kept in values that hold none.
  void ReleaseTexts();

  FLValueTag tag_ = FLValueTag::kNone;
  FLValueTag element_tag_ = FLValueTag::kNone;
  FLValueTag range_element_tag_ = FLValueTag::kNone;
  FLRangeFlags flags_;
  int32_t integer_ = 0;
  int32_t seconds_ = 0;
  double number_ = 0;
  CString text_;
  std::vector<FLValue> parts_;
};

}  // namespace dictdriver
