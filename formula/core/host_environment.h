#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "formula/core/format_options.h"
#include "formula/core/host_formula.h"
#include "formula/core/host_requests.h"
#include "platform/ref_ptr.h"

namespace dictdriver {

class FLCompilerFront;
class FLRuntimeFront;
class FLVariableAllowance;
class UFUsageTracker;

// The values of a multi-value or range-value object. Ranges come as two values and one flags entry each.
struct FLHostValueList {
  std::vector<RefPtr<FLHostValue>> values;
  std::vector<FLRangeFlags> flags;
};

// What a host keeps for one user function library while a job runs.
class FLLibraryFunctions {
 public:
  virtual ~FLLibraryFunctions() = default;

  virtual CString GetLibraryName() const = 0;
  virtual CSErrorCode Renew(uint32_t argument) = 0;
  virtual CSErrorCode Visit(uint32_t argument) = 0;
};

// The one object through which compiler and runtime reach their host.
//
// Every question has a default answer that says "not available", so a host overrides only what it has. Hosts
// derive from FLEngineEnvironment, which adds Init and the engine's three parts. Objects handed out by plain
// pointer stay the host's. An environment serves one caller at a time.
class FLHostEnvironment {
 public:
  FLHostEnvironment();
  FLHostEnvironment(const FLHostEnvironment&) = delete;
  FLHostEnvironment& operator=(const FLHostEnvironment&) = delete;
  virtual ~FLHostEnvironment() = default;

  // No other environment of the process has this number, not even one made later at the same address, so
  // that what one environment lent is never taken for another's.
  uint64_t serial() const { return serial_; }

  // The engine. Each is null until Init has succeeded.
  virtual FLCompilerFront* GetCompilerFront() { return nullptr; }
  virtual FLRuntimeFront* GetRuntimeFront() { return nullptr; }
  virtual UFUsageTracker* GetUsageTracker() { return nullptr; }
  virtual UFUsageTracker* GetUFUsageTrackerOverride() { return nullptr; }

  virtual FLVariableStore* GetVariableStore() { return nullptr; }
  virtual FLVariableValueStore* GetVariableValueStore() { return nullptr; }
  // What the values of all variables may hold together; null for no limit. It outlives the runtime and the
  // value store.
  virtual FLVariableAllowance* GetVariableAllowance() { return nullptr; }
  const FLFormatOptions& GetFormatOptions() const { return format_options_; }
  void SetFormatOptions(const FLFormatOptions& options) { format_options_ = options; }

  // What formulas take for "now": fixed from the clock when first asked, and kept until it is set.
  int32_t GetPrintDate();
  int32_t GetPrintTime();
  // kNoDate and kNoTime read the clock at once.
  virtual void SetPrintDateTime(int32_t day, int32_t seconds);

  // Names. FindObject gets the text between braces, or "!" and the name of a custom function.
  using FormulaVisitor = std::function<bool(FLHostFormula&)>;  // answers whether to go on
  virtual bool ForEachObject(const FormulaVisitor& /*visit*/) { return false; }
  virtual CSErrorCode FindObject(TextView /*name*/, FLHostObject*& /*object*/) { return kUnavailable; }
  virtual FLHostAlert* FindAlert(TextView /*name*/) { return nullptr; }
  virtual CSErrorCode GetSpecialField(FLSpecialFieldCode, FLHostObject*& /*object*/) { return kUnavailable; }

  // Summaries and groups.
  virtual CSErrorCode GetSummaryObject(const FLSummaryRequest&, FLHostObject*& /*object*/) {
    return kUnavailable;
  }
  virtual CSErrorCode GetGroupNameObject(FLHostGroup*, FLHostObject*& /*object*/) { return kUnavailable; }
  virtual FLHostGroup* GetDefaultGroup() { return nullptr; }
  virtual FLHostGroup* GetGroup(const GroupConditionDescriptor&) { return nullptr; }
  virtual CSErrorCode GetGroupLevel(FLHostGroup*, int32_t& /*level*/) { return kUnavailable; }
  virtual std::optional<uint32_t> LookUpDateCondition(TextView /*name*/) { return std::nullopt; }
  virtual std::optional<uint32_t> LookUpTimeCondition(TextView /*name*/) { return std::nullopt; }
  virtual std::optional<uint32_t> LookUpDateTimeCondition(TextView /*name*/) { return std::nullopt; }
  virtual std::optional<uint32_t> LookUpBooleanCondition(TextView /*name*/) { return std::nullopt; }

  // Asked only for formulas of a restricted usage.
  virtual bool CanUseObject(FLHostObject&, FLHostFormula&) { return false; }
  virtual bool CanEvaluateObject(FLHostObject&, FLHostFormula&) { return false; }

  // Constant folding: how texts compare, and whether objects of the two foldable kinds are constant.
  virtual bool IsCaseSensitive() { return false; }
  virtual bool IsConstantObject(bool /*folding_flag*/) { return false; }
  virtual bool IsConstantObject2(bool /*folding_flag*/) { return false; }

  // Values. A holder or a list left empty stands for null.
  virtual CSErrorCode GetPreviousValue(FLHostObject&, RefPtr<FLHostValue>&) { return kUnavailable; }
  virtual CSErrorCode GetCurrentValue(FLHostObject&, RefPtr<FLHostValue>&) { return kUnavailable; }
  virtual CSErrorCode GetNextValue(FLHostObject&, RefPtr<FLHostValue>&) { return kUnavailable; }
  virtual CSErrorCode GetPreviousValues(FLHostObject&, FLHostValueList&) { return kUnavailable; }
  virtual CSErrorCode GetCurrentValues(FLHostObject&, FLHostValueList&) { return kUnavailable; }
  virtual CSErrorCode GetNextValues(FLHostObject&, FLHostValueList&) { return kUnavailable; }
  // The current value of an object that is no list, written into `data`, which arrives null. A text in it
  // lasts while `holder` is held, or, when that stays empty, until the object is read again or the evaluation
  // ends. A host may answer this without reference counting; by default it asks GetCurrentValue and the
  // holder that comes from there.
  virtual CSErrorCode GetCurrentData(FLHostObject& object, FLHostData& data, RefPtr<FLHostValue>& holder);
  // A reader that runs may call for the object in place of GetCurrentData, without asking the environment
  // again. It is asked once for each object that a compiled formula reads, and the compile keeps it for as
  // long as the code lives, so the answer must not change while the object does; null means none. A run in
  // a loop keeps the number that the reader gave and takes it again, so a reader must answer the same until
  // the run ends.
  virtual FLCurrentDataReader GetCurrentDataReader(FLHostObject& /*object*/) { return nullptr; }

  // The current record.
  virtual bool InRepeatedGroupHeader() { return false; }
  virtual bool OnFirstRecord() { return false; }
  virtual bool OnLastRecord() { return false; }
  virtual CSErrorCode GetDrillDownGroupLevel(uint16_t& /*level*/) { return kUnavailable; }
  // Handed to user functions as it is.
  virtual void* GetRecordContext() { return nullptr; }

  // Grids. No type means that the grid has no such row or column.
  virtual std::optional<DbValueType> GetGridValueType(FLHostGrid*, TextView /*name*/) {
    return DB_TYPE_STRING;
  }
  virtual RefPtr<FLHostValue> GetGridValue(FLHostGrid*, TextView /*name*/) { return {}; }

  // The business calendar.
  virtual bool HasBusinessCalendar() { return false; }
  virtual CSErrorCode GetBusinessDaysAfter(int32_t /*day*/, int32_t /*count*/,
                                           std::vector<int32_t>& /*days*/) {
    return kUnavailable;
  }
  virtual CSErrorCode IsBusinessDay(int32_t /*day*/, bool& /*is_business_day*/) { return kUnavailable; }

  virtual CSErrorCode GetLibraryFunctions(TextView /*library*/, std::unique_ptr<FLLibraryFunctions>&) {
    return kUnavailable;
  }

  // Makes the value that DefaultAttribute has while an alert's message formula runs.
  virtual CSErrorCode BindDefaultAttribute(FLHostFormula&, TextView /*default_message*/,
                                           RefPtr<FLHostValue>&) {
    return kUnavailable;
  }

 private:
  static constexpr CSErrorCode kUnavailable = CSErrorCode::kNotSupported;

  const uint64_t serial_;

  int32_t print_date_ = kNoDate;
  int32_t print_time_ = kNoTime;
  FLFormatOptions format_options_;
};

}  // namespace dictdriver
