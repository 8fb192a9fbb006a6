// The host keeps the variables of its formulas: their declarations in one store, their values in another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formula/core/value.h"
#include "platform/text.h"

namespace dictdriver {

class FLHostFormula;

enum class FLVariableScope : uint32_t { kShared = 0, kGlobal = 1, kLocal = 2 };

// One declared variable. It lives as long as its FLVariableStore, so byte code may refer to it.
class FLVariableHandle {
 public:
  virtual ~FLVariableHandle() = default;

  virtual const CString& GetName() const = 0;
  // The empty name retires the variable, which frees its name for a variable of another type.
  virtual void SetName(TextView name) = 0;
  virtual FLValueType GetValueType() const = 0;
  virtual FLVariableScope GetScope() const = 0;
  // Its place in the store, counted from 0, by which its value is found.
  virtual size_t GetIndex() const = 0;

  // The formulas that use the variable. While there are any, it keeps its type.
  virtual uint32_t GetUseCount() const = 0;
  virtual void AddUse() = 0;
  virtual void ReleaseUse() = 0;
};

// The declarations. Names compare without regard to case; `formula` matters only for Local variables.
class FLVariableStore {
 public:
  virtual ~FLVariableStore() = default;

  // Null when there is no such variable.
  virtual FLVariableHandle* GetVariableHandle(TextView name, FLVariableScope scope,
                                              const FLHostFormula* formula) = 0;
  // Does not look for a variable of the same name. Null when the store refuses.
  virtual FLVariableHandle* DeclareVariable(TextView name, FLValueType type, FLVariableScope scope,
                                            const FLHostFormula* formula) = 0;
  virtual bool HasSharedOrGlobalName(TextView name) const = 0;
};

// The value of one variable, if it has one yet.
class FLVariableHolder {
 public:
  FLValue* GetData() { return value_.tag() == FLValueTag::kNone ? nullptr : &value_; }

  // Keeps the old value when the copy runs out of memory.
  void SetData(const FLValue& value) { value_.Assign(value); }

  void Clear() { value_.Clear(); }
  // SetData, where that needs no storage; otherwise false, with nothing changed.
  bool SetDataInPlace(const FLValue& value) { return value_.AssignInPlace(value); }

 private:
  FLValue value_;
};

// The values.
class FLVariableValueStore {
 public:
  virtual ~FLVariableValueStore() = default;

  virtual void DropValue(const FLVariableHandle& variable) = 0;
  // The holder to read and the holder to write, made empty on first use. Null when the store has no room.
  virtual FLVariableHolder* GetVariable(const FLVariableHandle& variable) = 0;
  virtual FLVariableHolder* SetVariable(const FLVariableHandle& variable) = 0;
};

// The variables of one formula, with one use of each. Their store must outlive it.
class FLVariableUses {
 public:
  FLVariableUses() = default;
  FLVariableUses(const FLVariableUses&) = delete;
  FLVariableUses& operator=(const FLVariableUses&) = delete;
  ~FLVariableUses();

  void Assign(std::span<FLVariableHandle* const> variables);
  const std::vector<FLVariableHandle*>& variables() const { return variables_; }

 private:
  std::vector<FLVariableHandle*> variables_;
};

}  // namespace dictdriver
