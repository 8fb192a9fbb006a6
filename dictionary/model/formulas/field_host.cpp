#include "dictionary/model/formulas/field_host.h"

#include <algorithm>

#include "dictionary/model/field.h"
#include "dictionary/model/formulas/formula_host.h"
#include "formula/core/limits.h"

namespace dictdriver {

CSErrorCode FieldDataValueHolder::GetValue(FLHostData& data) const {
  data = data_;
  return IsNull() ? CSErrorCode::kGeneralFailure : CSErrorCode::kOk;
}

void DictionaryFieldHost::AddRef() { field_.AddUse(); }

void DictionaryFieldHost::Release() { field_.ReleaseUse(); }

DbValueType DictionaryFieldHost::GetValueType() const { return field_.GetValueType(); }

uint32_t DictionaryFieldHost::GetValueSize() const {
  if (field_.GetValueType() != DB_TYPE_STRING) return field_.GetValueSize();
  // The field counts characters, the language bytes.
  constexpr uint32_t kUnit = sizeof(char16_t);
  return std::clamp(field_.GetValueSize() * kUnit, kUnit, kMaxFormulaTextSize);
}

CString DictionaryFieldHost::GetName() const { return field_.GetName(); }

DictionaryField* GetDictionaryFieldOfHost(FLHostObject* object) {
  if (!object) return nullptr;
  if (object->IsField()) return &static_cast<DictionaryFieldHost*>(object)->GetField();
  if (object->IsDictionaryFormula()) return &static_cast<DictionaryFormulaHost*>(object)->GetField();
  return nullptr;
}

}  // namespace dictdriver
