// The host keeps the variables of its formulas: their declarations in one store, their values in another.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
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

// What the values of the variables of one environment may hold together, texts and elements included: those
// of its Shared and Global variables and those of the Local variables of the runs in progress.
class FLVariableAllowance {
 public:
  explicit FLVariableAllowance(size_t limit) : limit_(limit) {}
  FLVariableAllowance(const FLVariableAllowance&) = delete;
  FLVariableAllowance& operator=(const FLVariableAllowance&) = delete;

  bool CanTake(size_t bytes) const { return bytes <= limit_ - held_; }
  // False, with nothing taken, when that is more than is left.
  bool Take(size_t bytes) {
    if (!CanTake(bytes)) return false;
    held_ += bytes;
    return true;
  }
  void Give(size_t bytes) { held_ -= bytes; }
  size_t held() const { return held_; }

 private:
  size_t limit_;
  size_t held_ = 0;
};

// The value of one variable, if it has one yet. Everything that a variable holds passes through its holder,
// which pays for it from the allowance, if it has one, and gives it back as the value lets it go. Its size is
// a power of two, so that the interpreter finds the holder of a Local variable by its slot with a shift.
class alignas(64) FLVariableHolder {
 public:
  // Null for a holder that pays for nothing.
  explicit FLVariableHolder(FLVariableAllowance* allowance) : allowance_(allowance) {}
  FLVariableHolder(FLVariableHolder&& other) noexcept
      : value_(std::move(other.value_)), allowance_(other.allowance_), held_(std::exchange(other.held_, 0)) {}
  FLVariableHolder(const FLVariableHolder&) = delete;
  FLVariableHolder& operator=(const FLVariableHolder&) = delete;
  FLVariableHolder& operator=(FLVariableHolder&&) = delete;
  ~FLVariableHolder() {
    if (allowance_) allowance_->Give(held_);
  }

  // Through this pointer a value changes only in ways that need no storage, nor let any go: SetData, SetPart
  // and Clear pay for the others.
  FLValue* GetData() { return value_.tag() == FLValueTag::kNone ? nullptr : &value_; }

  // False when the allowance would not hold the new value: then the old one is kept, or, when that was too
  // large to tell in advance, the variable is emptied. Keeps the old value when the copy runs out of memory.
  [[nodiscard]] bool SetData(const FLValue& value);
  // SetData of `part`, a bound or an element of the value held.
  [[nodiscard]] bool SetPart(FLValue& part, const FLValue& value);

  void Clear() {
    value_.Clear();
    if (allowance_) Resettle(value_.HeldBytes());
  }
  // SetData, where that needs no storage; otherwise false, with nothing changed.
  bool SetDataInPlace(const FLValue& value) { return value_.AssignInPlace(value); }

  // What the holder has paid for.
  size_t held() const { return held_; }

 private:
  // Pays for `now` bytes in place of what it held; false, with the variable emptied, when the allowance would
  // not hold them.
  bool Resettle(size_t now);

  FLValue value_;
  FLVariableAllowance* allowance_;
  size_t held_ = 0;
};

static_assert(std::has_single_bit(sizeof(FLVariableHolder)));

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
