/*
 * Finds holders by variable index, makes them on first access and empties them in place.
 */
#include "formula/core/variable_values.h"

namespace dictdriver {

void FormulaVariableValues::DropValue(const FLVariableHandle& variable) {
  const size_t index = variable.GetIndex();
  if (index < holders_.size() && holders_[index]) holders_[index]->Clear();
}

FLVariableHolder* FormulaVariableValues::GetVariable(const FLVariableHandle& variable) {
  const size_t index = variable.GetIndex();
  // Growing moves only the owning pointers, so holders handed out earlier stay where they are.
  if (index >= holders_.size()) holders_.resize(index + 1);
  if (!holders_[index]) holders_[index] = std::make_unique<FLVariableHolder>(allowance_);
  return holders_[index].get();
}

}  // namespace dictdriver
