/*
 * Keeps two tallies in step with what they count: the bytes that a variable's value takes from the
 * allowance, and the uses that formulas make of variables. A paid write estimates first, copies
 * next and settles the real size through Resettle last.
 */
#include "formula/core/variable_store.h"

namespace dictdriver {
namespace {

// About what a copy of `value` holds, whatever storage `value` keeps beyond its own texts and parts.
size_t CopiedBytes(const FLValue& value) {
  size_t bytes = value.text().size() * sizeof(char16_t) + value.elements().size() * sizeof(FLValue);
  for (const FLValue& part : value.elements()) bytes += CopiedBytes(part);
  return bytes;
}

}  // namespace

bool FLVariableHolder::SetData(const FLValue& value) {
  if (!allowance_ || (value.tag() < FLValueTag::kString && value_.tag() < FLValueTag::kString)) {
    value_.Assign(value);
    return true;
  }
  // A value too large is refused before it is copied.
  if (const size_t wanted = CopiedBytes(value); wanted > held_ && !allowance_->CanTake(wanted - held_)) {
    return false;
  }
  value_.Assign(value);
  // The copy may hold more than was estimated, so this can still fail.
  return Resettle(value_.HeldBytes());
}

bool FLVariableHolder::SetPart(FLValue& part, const FLValue& value) {
  if (!allowance_) {
    part.Assign(value);
    return true;
  }
  const size_t before = part.HeldBytes();
  if (const size_t wanted = CopiedBytes(value); wanted > before && !allowance_->CanTake(wanted - before)) {
    return false;
  }
  part.Assign(value);
  // With 100 bytes held, a part that grows from 20 to 50 makes 130, and Resettle takes the other
  // 30.
  return Resettle(held_ - before + part.HeldBytes());
}

bool FLVariableHolder::Resettle(size_t now) {
  if (!allowance_) return true;
  if (now <= held_) {
    allowance_->Give(held_ - now);
  } else if (!allowance_->Take(now - held_)) {
    value_ = FLValue();
    allowance_->Give(held_);
    held_ = 0;
    return false;
  }
  held_ = now;
  return true;
}

FLVariableUses::~FLVariableUses() {
  for (FLVariableHandle* variable : variables_) variable->ReleaseUse();
}

void FLVariableUses::Assign(std::span<FLVariableHandle* const> variables) {
  // The new uses are added before the destructor of previous releases the old ones, so a variable
  // in both lists never drops to zero uses in between.
  FLVariableUses previous;
  previous.variables_.assign(variables.begin(), variables.end());
  for (FLVariableHandle* variable : variables) variable->AddUse();
  variables_.swap(previous.variables_);
}

}  // namespace dictdriver
