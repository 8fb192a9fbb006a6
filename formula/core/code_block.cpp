/*
 * Appends operands to the byte stream that FLCodeReader later reads back with the same widths and
 * in the same order. Objects, alerts, variables and constants go into side tables, and the stream
 * holds only a 32-bit index for each. Entries are added but not removed or reordered, so an index
 * once written stays right.
 */
#include "formula/core/code_block.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "formula/core/host_environment.h"

namespace dictdriver {
namespace {

static_assert(std::endian::native == std::endian::little, "operands are copied as they lie in memory");

// memcpy lets an operand lie at any offset: a 32-bit one after a single opcode byte starts at an
// odd address offset of 1.
template <typename T>
void AppendOperand(std::vector<uint8_t>& bytes, T value) {
  bytes.resize(bytes.size() + sizeof value);
  std::memcpy(&bytes[bytes.size() - sizeof value], &value, sizeof value);
}

template <typename T>
uint32_t AddEntry(std::vector<T>& table, const T& entry) {
  table.push_back(entry);
  return static_cast<uint32_t>(table.size() - 1);
}

}  // namespace

void FLCodeBlock::AppendU16(uint16_t value) { AppendOperand(bytes_, value); }

void FLCodeBlock::AppendU32(uint32_t value) { AppendOperand(bytes_, value); }

void FLCodeBlock::AppendF64(double value) { AppendOperand(bytes_, value); }

// A null object still takes an entry, left at its defaults, so that its index is valid. Naming an
// object twice makes two entries.
void FLCodeBlock::AppendObject(FLHostObject* object) {
  FLObjectOperand operand;
  if (object) operand = {object, object->GetValueType(), object->IsMultiValue() || object->IsRangeValue()};
  AppendU32(AddEntry(objects_, operand));
}

void FLCodeBlock::AppendAlert(FLHostAlert& alert) { AppendU32(AddEntry(alerts_, &alert)); }

// The third Local variable is written as 2, and the second of the others as 0x80000001.
void FLCodeBlock::AppendVariable(FLVariableHandle& variable) {
  const bool is_local = variable.GetScope() == FLVariableScope::kLocal;
  std::vector<FLVariableOperand>& table = is_local ? locals_ : stored_;
  const uint32_t flag = is_local ? 0 : kStoredVariableBit;
  const auto known = std::ranges::find(table, &variable, &FLVariableOperand::handle);
  if (known != table.end()) return AppendU32(flag | static_cast<uint32_t>(known - table.begin()));

  FLVariableOperand operand{
      .handle = &variable, .type = variable.GetValueType(), .scope = variable.GetScope()};
  if (is_local) {
    // Read before the entry is added, so the slot equals the index that AddEntry returns, which is
    // also the operand.
    operand.slot = static_cast<uint32_t>(locals_.size());
    // Relies on the tags of the simple types being ordered before kRange.
    if (TagOfType(operand.type) < FLValueTag::kRange) operand.initial = FLValue::DefaultOf(operand.type);
    has_local_text_collections_ =
        has_local_text_collections_ || ((IsArrayType(operand.type) || IsRangeType(operand.type)) &&
                                        GetScalarType(operand.type) == FLValueType::kString);
  }
  AppendU32(flag | AddEntry(table, operand));
}

void FLCodeBlock::AppendConstant(FLValue value) {
  // Must be counted before the move, which may leave the value without its content.
  constant_bytes_ += value.HeldBytes();
  constants_.push_back(std::move(value));
  AppendU32(static_cast<uint32_t>(constants_.size() - 1));
}

// The offset is that of the operand, not of its opcode: what size() gave just before the
// placeholder was appended. All four bytes must exist already.
void FLCodeBlock::PatchU32(uint32_t offset, uint32_t value) {
  std::memcpy(&bytes_[offset], &value, sizeof value);
}

// Call it once the objects are appended, as later ones get no reader. Another call replaces reader
// and serial together, so the two stay a pair.
void FLCodeBlock::TakeCurrentDataReaders(FLHostEnvironment& host) {
  for (FLObjectOperand& operand : objects_) {
    if (!operand.object || operand.is_list) continue;
    operand.read_current = host.GetCurrentDataReader(*operand.object);
    operand.reader_host = host.serial();
  }
}

// Counts capacity, not size, since the vectors hold that much. Only Local variables are asked for
// held bytes, because AppendVariable gives no others an initial value.
size_t FLCodeBlock::MemoryCost() const {
  size_t cost = sizeof(*this) + bytes_.capacity() + objects_.capacity() * sizeof(FLObjectOperand) +
                alerts_.capacity() * sizeof(FLHostAlert*) +
                (locals_.capacity() + stored_.capacity()) * sizeof(FLVariableOperand) +
                constants_.capacity() * sizeof(FLValue) + constant_bytes_;
  for (const FLVariableOperand& local : locals_) cost += local.initial.HeldBytes();
  return cost;
}

}  // namespace dictdriver
