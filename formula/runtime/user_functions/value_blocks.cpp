/*
 * Converts formula values to the memory that a user function reads, and its results back. A
 * UFValueBlock views that memory as consecutive slots, and its tag picks the slot type for Store
 * and Load alike. ToUFValue writes a single value or range into the UFValue itself, and an array
 * into the UFCallMemory with only its address in the UFValue. Texts live there too, so the
 * UFCallMemory has to outlive the converted value.
 */
#include "formula/runtime/user_functions/value_blocks.h"

#include <cstring>
#include <string>
#include <string_view>

#include "formula/runtime/user_functions/type_codes.h"
#include "platform/code_page.h"

namespace dictdriver {
namespace {

using enum FLValueTag;

// A UFValue has room for both bounds of a range, so half of it fits one slot. Blocks are allocated
// at this width but indexed by the real slot size: ten 2-byte booleans fill just the first 20
// bytes.
constexpr size_t kWidestSlot = sizeof(UFValue) / 2;

char* AnsiCopy(TextView text, UFCallMemory& memory) {
  const std::string ansi = platform::ToAnsi(text);
  // The extra byte is the terminator; Allocate has zeroed it, and copy() does not write one.
  char* copy = memory.Allocate<char>(ansi.size() + 1).data();
  ansi.copy(copy, ansi.size());
  return copy;
}

// The ranges or the simple values that `value` is made of.
std::span<const FLValue> ItemsOf(const FLValue& value) {
  return value.tag() == kArray ? std::span(value.elements()) : std::span(&value, 1);
}

FLValueTag ScalarTagOf(const FLValue& value) { return TagOfType(GetScalarType(value.type())); }

// The bounds of range i land in slots 2i and 2i + 1, the order in which results are read back too.
void StoreItems(UFValueBlock block, std::span<const FLValue> items, UFCallMemory& memory) {
  size_t index = 0;
  for (const FLValue& item : items) {
    if (item.tag() == kRange) {
      block.Store(index++, item.lower(), memory);
      block.Store(index++, item.upper(), memory);
    } else {
      block.Store(index++, item, memory);
    }
  }
}

}  // namespace

UFValueBlock::UFValueBlock(UFCallMemory& memory, size_t count, FLValueTag tag)
    : bytes_(memory.Allocate<std::byte>(count * kWidestSlot).data()), tag_(tag) {}

template <typename Slot>
void UFValueBlock::Set(size_t index, Slot slot) {
  std::memcpy(bytes_ + index * sizeof(Slot), &slot, sizeof(Slot));
}

template <typename Slot>
Slot UFValueBlock::Get(size_t index) const {
  Slot slot;
  std::memcpy(&slot, bytes_ + index * sizeof(Slot), sizeof(Slot));
  return slot;
}

void UFValueBlock::Store(size_t index, const FLValue& value, UFCallMemory& memory) {
  switch (tag_) {
    case kBoolean: return Set<uint16_t>(index, value.boolean());
    case kDate: return Set<int32_t>(index, value.day());
    case kTime: return Set<int32_t>(index, value.seconds());
    case kDateTime: return Set<UFDateTime>(index, {value.day(), value.seconds()});
    case kString: return Set<char*>(index, AnsiCopy(value.text(), memory));
    default: return Set<double>(index, value.number());
  }
}

// The buffers are zeroed, so one that the function leaves alone reads as an empty text. Load must
// be given the same text_size.
void UFValueBlock::GiveTextBuffers(size_t count, size_t text_size, UFCallMemory& memory) {
  for (size_t i = 0; i < count; ++i) Set<char*>(i, memory.Allocate<char>(text_size).data());
}

void UFValueBlock::MakeDateTimesNull(size_t count) {
  for (size_t i = 0; i < count; ++i) Set<UFDateTime>(i, {kNoDate, kNoTime});
}

bool UFValueBlock::Load(size_t index, size_t text_size, FLValue& value) const {
  switch (tag_) {
    case kBoolean: value.SetBoolean(Get<uint16_t>(index) != 0); break;
    case kDate: value.SetDate(Get<int32_t>(index)); break;
    case kTime: value.SetTime(Get<int32_t>(index)); break;
    case kDateTime: value.SetDateTime({Get<UFDateTime>(index).day, Get<UFDateTime>(index).seconds}); break;
    case kString: {
      const char* text = Get<char*>(index);
      // A null pointer reads as an empty text. A length equal to text_size means that no
      // terminator was found: with 4 bytes, "abc" passes and "abcd" is refused.
      const size_t length = text ? strnlen(text, text_size) : 0;
      if (length == text_size) return false;
      value.SetString(platform::FromAnsi({text, length}));
      break;
    }
    default: value.SetNumber(Get<double>(index), tag_);
  }
  return true;
}

UFValue ToUFValue(const FLValue& value, UFCallMemory& memory) {
  UFValue converted{};
  if (value.tag() == kArray) {
    // Twice the element count leaves room for both bounds of ranges; simple elements use only the
    // first slots.
    const UFValueBlock block(memory, 2 * value.elements().size(), ScalarTagOf(value));
    StoreItems(block, ItemsOf(value), memory);
    converted.elements = block.address();
  } else {
    StoreItems(UFValueBlock(converted, ScalarTagOf(value)), ItemsOf(value), memory);
  }
  return converted;
}

const uint8_t* ToUFRangeFlags(const FLValue& value, UFCallMemory& memory) {
  if (!IsRangeType(value.type())) return nullptr;
  const std::span<const FLValue> ranges = ItemsOf(value);
  const std::span<uint8_t> flags = memory.Allocate<uint8_t>(ranges.size());
  for (size_t i = 0; i < ranges.size(); ++i) flags[i] = MapFLRangeFlagsToUF(ranges[i].flags().bits);
  return flags.data();
}

}  // namespace dictdriver
