#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formula/core/host_object.h"
#include "formula/core/opcode.h"
#include "formula/core/range_flags.h"
#include "formula/core/value.h"
#include "formula/core/variable_store.h"

namespace dictdriver {

// A host object, with what the interpreter would otherwise ask it for every row.
struct FLObjectOperand {
  FLHostObject* object = nullptr;
  DbValueType type = DB_TYPE_NONE;
  bool is_list = false;  // a multi-value or a range-value object
  // What reads the current value in place of FLHostEnvironment::GetCurrentData, in runs under the host that
  // lent it: the environment whose serial this is.
  FLCurrentDataReader read_current = nullptr;
  uint64_t reader_host = 0;
};

// A variable, with what the interpreter would otherwise ask its handle for every access. A variable keeps its
// type while a formula uses it, so these stay true for as long as the code may run.
struct FLVariableOperand {
  FLVariableHandle* handle = nullptr;
  FLValueType type = FLValueType::kNone;
  FLVariableScope scope = FLVariableScope::kLocal;
  uint32_t slot = 0;  // of a Local variable: its place among the locals of a run, from 0
  // What a Local variable holds when a run starts: the default of a simple type, and nothing for a range or
  // an array, which takes its default when it is first read.
  FLValue initial;
};

// A variable operand is the slot of a Local variable, or this bit and the index of another variable among the
// code block's others.
inline constexpr uint32_t kStoredVariableBit = uint32_t{1} << 31;

constexpr bool IsLocalVariableOperand(uint32_t operand) { return (operand & kStoredVariableBit) == 0; }

// The compiled form of one formula: instructions as opcode.h describes them, ending with kEnd.
//
// It lives only in memory. It holds no reference on the objects and variables that it names, which must
// outlive its last run. The interpreter trusts operands and targets.
class FLCodeBlock {
 public:
  // The offset of the next byte to be appended.
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }

  void Append(FLOpcode opcode) { AppendU8(static_cast<uint8_t>(opcode)); }
  void AppendU8(uint8_t value) { bytes_.push_back(value); }
  void AppendU16(uint16_t value);
  void AppendU32(uint32_t value);
  void AppendI32(int32_t value) { AppendU32(static_cast<uint32_t>(value)); }
  void AppendF64(double value);
  void AppendFlags(FLRangeFlags flags) { AppendU8(flags.bits); }
  // Null where kCall has no custom function.
  void AppendObject(FLHostObject* object);
  void AppendAlert(FLHostAlert& alert);
  // Each variable has one entry, however often it is named.
  void AppendVariable(FLVariableHandle& variable);
  void AppendConstant(FLValue value);

  // Fills in a jump target that was not known when it was appended.
  void PatchU32(uint32_t offset, uint32_t value);
  void PatchOpcode(uint32_t offset, FLOpcode opcode) { bytes_[offset] = static_cast<uint8_t>(opcode); }
  // Asks the host for a reader of the current value of each object that is no list.
  void TakeCurrentDataReaders(FLHostEnvironment& host);

  std::span<const uint8_t> bytes() const { return bytes_; }
  const FLObjectOperand& object(uint32_t index) const { return objects_[index]; }
  FLHostAlert& alert(uint32_t index) const { return *alerts_[index]; }
  const FLVariableOperand& variable(uint32_t operand) const {
    return IsLocalVariableOperand(operand) ? locals_[operand] : stored_[operand & ~kStoredVariableBit];
  }
  const FLValue& constant(uint32_t index) const { return constants_[index]; }
  std::span<const FLValue> constants() const { return constants_; }
  // The Local variables that a run of the code needs, each in a slot of its own. The others live in the
  // host's store.
  std::span<const FLVariableOperand> locals() const { return locals_; }
  // Whether a Local variable is an array or a range of texts.
  bool has_local_text_collections() const { return has_local_text_collections_; }

  // What the block and its tables take in memory.
  size_t MemoryCost() const;

 private:
  std::vector<uint8_t> bytes_;
  std::vector<FLObjectOperand> objects_;
  std::vector<FLHostAlert*> alerts_;
  std::vector<FLVariableOperand> locals_;  // by slot
  std::vector<FLVariableOperand> stored_;
  std::vector<FLValue> constants_;
  size_t constant_bytes_ = 0;
  bool has_local_text_collections_ =
      false;  // what the constants hold, texts, bounds and elements, as they were appended
};

}  // namespace dictdriver
