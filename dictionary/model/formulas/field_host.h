#pragma once

#include <cstdint>
#include <variant>

#include "formula/core/host_object.h"

namespace dictdriver {

class DictionaryField;

// Carries one field's value of the current row to the runtime. It is part of the field's host and is filled
// again for each read, so reading allocates nothing and there are no references to count.
class FieldDataValueHolder final : public FLHostValue {
 public:
  void AddRef() override {}
  void Release() override {}
  CSErrorCode GetValue(FLHostData& data) const override;

  bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
  // Makes the value null, and hands it out to be filled.
  FLHostData& Reset() { return data_ = std::monostate(); }

 private:
  FLHostData data_;
};

// A database field, as the formula language sees it.
class DictionaryFieldHost final : public FLHostField {
 public:
  explicit DictionaryFieldHost(DictionaryField& field) : field_(field) {}

  DictionaryField& GetField() const { return field_; }
  FieldDataValueHolder& GetHolder() { return holder_; }

  void AddRef() override;
  void Release() override;
  DbValueType GetValueType() const override;
  uint32_t GetValueSize() const override;
  CString GetName() const override;

 private:
  DictionaryField& field_;
  FieldDataValueHolder holder_;
};

// The field behind an object that a dictionary has lent; null for null and for the other kinds of object.
DictionaryField* GetDictionaryFieldOfHost(FLHostObject* object);

}  // namespace dictdriver
