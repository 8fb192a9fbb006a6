#pragma once

#include <cstdint>
#include <cstring>

#include "formula/core/code_block.h"

namespace dictdriver {

// A program counter: reads opcodes and operands in the order in which they were appended. It knows no end but
// the kEnd that closes every code block.
class FLCodeReader {
 public:
  explicit FLCodeReader(const FLCodeBlock& code, uint32_t offset = 0)
      : code_(&code), start_(code.bytes().data()), next_(start_ + offset) {}

  uint32_t offset() const { return static_cast<uint32_t>(next_ - start_); }
  void JumpTo(uint32_t target) { next_ = start_ + target; }

  FLOpcode ReadOpcode() { return Read<FLOpcode>(); }
  uint8_t ReadU8() { return Read<uint8_t>(); }
  uint16_t ReadU16() { return Read<uint16_t>(); }
  uint32_t ReadU32() { return Read<uint32_t>(); }
  int32_t ReadI32() { return Read<int32_t>(); }
  double ReadF64() { return Read<double>(); }
  FLRangeFlags ReadFlags() { return {ReadU8()}; }
  FLNumberTest ReadTest() { return Read<FLNumberTest>(); }
  const FLObjectOperand& ReadObject() { return code_->object(ReadU32()); }
  FLHostAlert& ReadAlert() { return code_->alert(ReadU32()); }
  const FLVariableOperand& ReadVariable() { return code_->variable(ReadU32()); }
  const FLValue& ReadConstant() { return code_->constant(ReadU32()); }

  DateTimePair ReadDateTime() { return {ReadI32(), ReadI32()}; }

 private:
  template <typename T>
  T Read() {
    T value;
    std::memcpy(&value, next_, sizeof value);
    next_ += sizeof value;
    return value;
  }

  const FLCodeBlock* code_;
  const uint8_t* start_;
  const uint8_t* next_;
};

}  // namespace dictdriver
