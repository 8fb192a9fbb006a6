#include "formula/core/host_formula.h"

namespace dictdriver {

bool FLHostFormula::DeclaresScope1Variable() const {
  for (uint32_t index = 0; index < GetDeclarationCount(); ++index) {
    if (GetDeclaredVariable(index)->GetScope() == FLVariableScope::kGlobal) return true;
  }
  return false;
}

FLHostFormula* AsFormula(FLHostObject* object) {
  return object && object->IsFormula() ? static_cast<FLHostFormula*>(object) : nullptr;
}

DictionaryFormulaInterface* AsDictionaryFormula(FLHostObject* object) {
  return object && object->IsDictionaryFormula() ? static_cast<DictionaryFormulaInterface*>(object) : nullptr;
}

}  // namespace dictdriver
