/*
 * Builds, copies and moves the values that formulas work with, and maps between their tags and
 * types. Simple values live in plain fields; ranges and arrays keep their bounds or elements in
 * one vector, which may also hold leftovers once the tag is simple. The tags therefore decide what
 * counts, and the copying code looks at them before it touches the vector. Assign and Take handle
 * simple values themselves and come here for texts, ranges and arrays, where storage is reused if
 * that cannot fail halfway and replaced otherwise.
 */
#include "formula/core/value.h"

#include <array>
#include <functional>
#include <utility>

namespace dictdriver {
namespace {

struct SimpleType {
  FLValueType type;
  FLValueTag tag;
};

constexpr SimpleType kSimpleTypes[] = {
    {FLValueType::kNumber, FLValueTag::kNumber},   {FLValueType::kCurrency, FLValueTag::kCurrency},
    {FLValueType::kBoolean, FLValueTag::kBoolean}, {FLValueType::kDate, FLValueTag::kDate},
    {FLValueType::kTime, FLValueTag::kTime},       {FLValueType::kDateTime, FLValueTag::kDateTime},
    {FLValueType::kString, FLValueTag::kString},
};

// The types of the values whose simple values have one tag, by that tag; kNone where there are none.
struct TypesOfTag {
  FLValueType simple;
  FLValueType range;
  FLValueType array;
  FLValueType range_array;
};

using enum FLValueType;

// By tag, from kNone to kString.
constexpr TypesOfTag kTypesOfTag[] = {
    {kNone, kNone, kNone, kNone},                                      // kNone
    {kNumber, kNumberRange, kNumberArray, kNumberRangeArray},          // kNumber
    {kCurrency, kCurrencyRange, kCurrencyArray, kCurrencyRangeArray},  // kCurrency
    {kNone, kNone, kNone, kNone},                                      // kInteger
    {kBoolean, kNone, kBooleanArray, kNone},                           // kBoolean
    {kDate, kDateRange, kDateArray, kDateRangeArray},                  // kDate
    {kTime, kTimeRange, kTimeArray, kTimeRangeArray},                  // kTime
    {kDateTime, kDateTimeRange, kDateTimeArray, kDateTimeRangeArray},  // kDateTime
    {kString, kStringRange, kStringArray, kStringRangeArray},          // kString
};
// type() uses the tag as the index, so a new tag needs its row at the same position.
static_assert(std::size(kTypesOfTag) == static_cast<size_t>(FLValueTag::kString) + 1);

FLValue DefaultRange(FLValueType bound_type) {
  // The default flags include both bounds, so a number range starts as 0 to 0, not as an empty or
  // open one.
  FLRangeFlags flags;
  // A null date or time cannot be a bound, so these ranges are open on both sides.
  if (IsDateFamily(bound_type) || bound_type == FLValueType::kTime) {
    flags.bits |= FLRangeFlags::kNoLower | FLRangeFlags::kNoUpper;
  }
  return FLValue::Range(FLValue::DefaultOf(bound_type), FLValue::DefaultOf(bound_type), flags);
}

}  // namespace

FLValueTag TagOfType(FLValueType type) {
  for (const SimpleType& simple : kSimpleTypes) {
    if (simple.type == type) return simple.tag;
  }
  // Arrays are tested first, because kNumberRangeArray is a range type as well and must give
  // kArray.
  if (IsArrayType(type)) return FLValueTag::kArray;
  return IsRangeType(type) ? FLValueTag::kRange : FLValueTag::kNone;
}

// Rules out arrays of arrays and ranges with Boolean bounds. The bound tag matters only when the
// elements are ranges.
bool FLArrayShape::IsValid() const {
  if (element_tag == FLValueTag::kNone || element_tag == FLValueTag::kArray) return false;
  return element_tag != FLValueTag::kRange || CanBoundRange(range_element_tag);
}

bool FLArrayShape::Admits(const FLValue& value) const {
  return value.tag() == element_tag &&
         (element_tag != FLValueTag::kRange || value.element_tag() == range_element_tag);
}

// Parts are copied only from a range or an array; below kRange they are leftovers. The text is
// copied whatever the tag.
FLValue::FLValue(const FLValue& other)
    : tag_(other.tag_),
      element_tag_(other.element_tag_),
      range_element_tag_(other.range_element_tag_),
      flags_(other.flags_),
      integer_(other.integer_),
      seconds_(other.seconds_),
      number_(other.number_),
      text_(other.text_),
      parts_(other.tag_ >= FLValueTag::kRange ? other.parts_ : std::vector<FLValue>()) {}

FLValue& FLValue::operator=(const FLValue& other) {
  tag_ = other.tag_;
  element_tag_ = other.element_tag_;
  range_element_tag_ = other.range_element_tag_;
  flags_ = other.flags_;
  integer_ = other.integer_;
  seconds_ = other.seconds_;
  number_ = other.number_;
  text_ = other.text_;
  if (other.tag_ >= FLValueTag::kRange) {
    parts_ = other.parts_;
  } else {
    // Clearing keeps the vector's capacity for a later range or array.
    parts_.clear();
  }
  return *this;
}

FLValue FLValue::Number(double scaled, FLValueTag tag) {
  FLValue value;
  value.SetNumber(scaled, tag);
  return value;
}

FLValue FLValue::Integer(int32_t integer) {
  FLValue value;
  value.SetInteger(integer);
  return value;
}

FLValue FLValue::Boolean(bool truth) {
  FLValue value;
  value.SetBoolean(truth);
  return value;
}

FLValue FLValue::Date(int32_t day) {
  FLValue value;
  value.SetDate(day);
  return value;
}

FLValue FLValue::Time(int32_t seconds) {
  FLValue value;
  value.SetTime(seconds);
  return value;
}

FLValue FLValue::DateTime(DateTimePair moment) {
  FLValue value;
  value.SetDateTime(moment);
  return value;
}

FLValue FLValue::String(CString text) {
  FLValue value;
  value.tag_ = FLValueTag::kString;
  // Moved in, where SetString would copy.
  value.text_ = std::move(text);
  return value;
}

FLValue FLValue::Range(FLValue lower, FLValue upper, FLRangeFlags flags) {
  FLValue range;
  range.SetRange(lower, upper, flags);
  return range;
}

FLValue FLValue::Array(FLValueTag element_tag, std::vector<FLValue> elements, FLValueTag range_element_tag) {
  FLValue array;
  array.SetArray(element_tag, range_element_tag);
  // Must follow SetArray, which empties the parts.
  array.parts_ = std::move(elements);
  return array;
}

FLValue FLValue::DefaultOf(FLValueType type) {
  switch (const FLValueTag tag = TagOfType(type)) {
    case FLValueTag::kNumber:
    case FLValueTag::kCurrency: return Number(0, tag);
    case FLValueTag::kBoolean: return Boolean(false);
    case FLValueTag::kDate: return Date(kNoDate);
    case FLValueTag::kTime: return Time(kNoTime);
    case FLValueTag::kDateTime: return DateTime({kNoDate, kNoTime});
    case FLValueTag::kString: return String({});
    case FLValueTag::kRange: return DefaultRange(GetScalarType(type));
    case FLValueTag::kArray: {
      // For kNumberRangeArray the scalar tag is kNumber, so the result is an empty array with
      // element tag kRange and bound tag kNumber.
      const FLValueTag scalar = TagOfType(GetScalarType(type));
      return IsRangeType(type) ? Array(FLValueTag::kRange, {}, scalar) : Array(scalar, {});
    }
    default: return {};
  }
}

FLValueType FLValue::type() const {
  const auto scalar = static_cast<size_t>(scalar_tag());
  // An array whose element tag is kArray has a scalar tag beyond the table and ends here.
  if (scalar >= std::size(kTypesOfTag)) return FLValueType::kNone;
  const TypesOfTag& types = kTypesOfTag[scalar];
  if (tag_ == FLValueTag::kRange) return types.range;
  // The element tag is no guide for a simple value, since it may be left from an earlier range or
  // array.
  if (tag_ != FLValueTag::kArray) return types.simple;
  return element_tag_ == FLValueTag::kRange ? types.range_array : types.array;
}

void FLValue::SetRange(FLValue& lower, FLValue& upper, FLRangeFlags flags) {
  // Clearing first drops parts that hold texts and leaves others for resize to reuse. The tag is
  // set only after resize, so a failed allocation leaves kNone, not a range without bounds.
  Clear();
  parts_.resize(2);
  tag_ = FLValueTag::kRange;
  element_tag_ = lower.tag();
  flags_ = flags;
  parts_.front().Take(lower);
  parts_.back().Take(upper);
}

void FLValue::SetArray(FLValueTag element_tag, FLValueTag range_element_tag) {
  Become(FLValueTag::kArray);
  parts_.clear();
  element_tag_ = element_tag;
  range_element_tag_ = range_element_tag;
}

// Simple values other than texts are copied without allocating, so a copy that fits the storage cannot fail
// halfway. Texts of this value's elements are let go rather than kept in elements that hold none.
inline bool FLValue::CanCopyPartsInPlace(const FLValue& other) const {
  // std::less orders pointers into unrelated storage too, where the built-in operator promises
  // nothing. A part of this value is refused as a source, since resizing could destroy it before
  // it is read.
  const std::less<const FLValue*> before;
  const bool is_part = !before(&other, parts_.data()) && before(&other, parts_.data() + parts_.size());
  const bool holds_texts = tag_ >= FLValueTag::kRange && scalar_tag() == FLValueTag::kString;
  return other.scalar_tag() != FLValueTag::kString && other.element_tag_ != FLValueTag::kRange &&
         other.parts_.size() <= parts_.capacity() && !is_part && !holds_texts;
}

void FLValue::AssignOwning(const FLValue& other) {
  // SetString copies the text before it changes the tag, because that change may clear the parts
  // among which `other` lies.
  if (other.tag_ == FLValueTag::kString) return SetString(other.text_);
  if (!CanCopyPartsInPlace(other)) {
    // Not a copy of the whole, which would bring along the storage of a text that `other` once was.
    return AdoptParts(other, other.parts_);
  }
  // Stays within the capacity: with room for four parts, an array of three is copied without
  // allocating.
  parts_.resize(other.parts_.size());
  FLValue* part = parts_.data();
  for (const FLValue& source : other.parts_) part++->Assign(source);
  // The number, integer and seconds are not copied, as they mean nothing in a range or an array.
  tag_ = other.tag_;
  element_tag_ = other.element_tag_;
  range_element_tag_ = other.range_element_tag_;
  flags_ = other.flags_;
}

void FLValue::TakeOwning(FLValue& other) {
  if (other.tag_ == FLValueTag::kString) {
    // The swap comes before Become, which may destroy `other` if it is a part of this value.
    // `other` gets this value's old text storage in exchange.
    text_.swap(other.text_);
    return Become(FLValueTag::kString);
  }
  AdoptParts(other, std::move(other.parts_));
}

// `parts` is passed by value, so copying it is finished before the first field changes; if memory
// runs out, this value is still what it was.
void FLValue::AdoptParts(const FLValue& shape, std::vector<FLValue> parts) {
  tag_ = shape.tag_;
  element_tag_ = shape.element_tag_;
  range_element_tag_ = shape.range_element_tag_;
  flags_ = shape.flags_;
  // Last, since `shape` may be one of the parts that go.
  parts_ = std::move(parts);
}

// Destroys the elements with their texts but keeps the vector's own storage.
void FLValue::ReleaseTexts() { parts_.clear(); }

size_t FLValue::HeldBytes() const {
  // A short text lies within the value itself.
  const std::less<const void*> before;
  const void* text = text_.data();
  const bool text_is_inside = !before(text, &text_) && before(text, &text_ + 1);
  // Capacities are counted, not sizes, so spare room is included.
  size_t bytes =
      (text_is_inside ? 0 : text_.capacity() * sizeof(char16_t)) + parts_.capacity() * sizeof(FLValue);
  // Each part's own size is already in the capacity above, so only what it holds beyond that is
  // added. Leftover parts count too.
  for (const FLValue& part : parts_) bytes += part.HeldBytes();
  return bytes;
}

}  // namespace dictdriver
