// The constant arguments of a formula-expert call.
#pragma once

#include <memory>
#include <vector>

#include "formula/core/host_object.h"
#include "formula/core/syntax.h"
#include "formula/core/value.h"

namespace dictdriver {

class FormulaExpertValue {
 public:
  virtual ~FormulaExpertValue() = default;

  virtual std::unique_ptr<FormulaExpertValue> Clone() const = 0;
  virtual FLValueType GetValueType() const = 0;

  // Of the simple values, only strings have a text; the others are the host's to spell.
  virtual CString GetText() const = 0;
  virtual CString GetFormulaText(FLSyntax syntax) const = 0;

  // A range or an array is equal only to itself, and greater than nothing.
  virtual bool IsEqual(const FormulaExpertValue& other) const { return this == &other; }
  virtual bool IsGreaterThan(const FormulaExpertValue& /*other*/, bool /*case_sensitive*/) const {
    return false;
  }
};

template <FLValueType Type, typename Payload>
class FormulaExpertSimpleValue final : public FormulaExpertValue {
 public:
  explicit FormulaExpertSimpleValue(Payload value) : value_(std::move(value)) {}

  const Payload& value() const { return value_; }

  std::unique_ptr<FormulaExpertValue> Clone() const override;
  FLValueType GetValueType() const override { return Type; }
  CString GetText() const override;
  CString GetFormulaText(FLSyntax syntax) const override;
  bool IsEqual(const FormulaExpertValue& other) const override;
  bool IsGreaterThan(const FormulaExpertValue& other, bool case_sensitive) const override;

 private:
  // Null when `other` is of another class.
  static const Payload* PayloadOf(const FormulaExpertValue& other);

  Payload value_;
};

// Numbers and amounts are scaled by 100.
using FormulaExpertNumberValue = FormulaExpertSimpleValue<FLValueType::kNumber, double>;
using FormulaExpertCurrencyValue = FormulaExpertSimpleValue<FLValueType::kCurrency, double>;
using FormulaExpertBooleanValue = FormulaExpertSimpleValue<FLValueType::kBoolean, bool>;
using FormulaExpertDateValue = FormulaExpertSimpleValue<FLValueType::kDate, DayNumber>;
using FormulaExpertTimeValue = FormulaExpertSimpleValue<FLValueType::kTime, SecondsOfDay>;
using FormulaExpertDateTimeValue = FormulaExpertSimpleValue<FLValueType::kDateTime, DateTimePair>;
using FormulaExpertStringValue = FormulaExpertSimpleValue<FLValueType::kString, CString>;

class FormulaExpertRangeValue final : public FormulaExpertValue {
 public:
  // A bound that is null, or that the flags call missing, is missing.
  FormulaExpertRangeValue(std::unique_ptr<FormulaExpertValue> lower,
                          std::unique_ptr<FormulaExpertValue> upper, FLRangeFlags flags);

  // Null when missing.
  const FormulaExpertValue* lower() const { return lower_.get(); }
  const FormulaExpertValue* upper() const { return upper_.get(); }
  FLRangeFlags flags() const { return flags_; }

  bool IncludesLowerBound() const { return lower_ && flags_.LowerIncluded(); }
  bool IncludesUpperBound() const { return upper_ && flags_.UpperIncluded(); }
  bool IsSingleValue() const {
    return IncludesLowerBound() && IncludesUpperBound() && lower_->IsEqual(*upper_);
  }

  std::unique_ptr<FormulaExpertValue> Clone() const override;
  FLValueType GetValueType() const override;
  CString GetText() const override;
  CString GetFormulaText(FLSyntax syntax) const override;

 private:
  std::unique_ptr<FormulaExpertValue> lower_;
  std::unique_ptr<FormulaExpertValue> upper_;
  FLRangeFlags flags_;
};

class FormulaExpertArrayValue final : public FormulaExpertValue {
 public:
  explicit FormulaExpertArrayValue(FLValueType type) : type_(type) {}

  // `element` is not null.
  void Add(std::unique_ptr<FormulaExpertValue> element) { elements_.push_back(std::move(element)); }
  const std::vector<std::unique_ptr<FormulaExpertValue>>& elements() const { return elements_; }

  std::unique_ptr<FormulaExpertValue> Clone() const override;
  FLValueType GetValueType() const override { return type_; }
  CString GetText() const override;
  CString GetFormulaText(FLSyntax syntax) const override;

 private:
  FLValueType type_;
  std::vector<std::unique_ptr<FormulaExpertValue>> elements_;
};

// An Integer becomes a Number. Null for a value that is not set.
std::unique_ptr<FormulaExpertValue> MakeFormulaExpertValue(const FLValue& value);

// Null for a null value, and for a type in which no formula delivers its result.
std::unique_ptr<FormulaExpertValue> FormulaExpertValueFromHost(DbValueType type, const FLHostData& data);

// The native formula text, less the currency sign with which a host's own kind of amount begins.
CString GetUnmarkedFormulaText(const FormulaExpertValue& value);

// A plain Number is a class of its own to the formula expert.
enum class FormulaExpertTypeClass : uint32_t { kOther = 1, kNumber = 2 };

constexpr FormulaExpertTypeClass GetTypeClass(FLValueType type) {
  return type == FLValueType::kNumber ? FormulaExpertTypeClass::kNumber : FormulaExpertTypeClass::kOther;
}

}  // namespace dictdriver
