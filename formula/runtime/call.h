// How a library function is written:
//
//   bool Sqr(FLCall& call) {
//     const double x = call.GetPlainArg(0);
//     if (x < 0) return call.RaiseError(FLRuntimeError::kRootOfNegative);
//     return call.ReturnPlain(std::sqrt(x));
//   }
//
// It is then listed in the table of its family; see function_families.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "formula/core/function_id.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

class FLHostObject;

// What the call instruction says.
struct FLCallSite {
  FLFunctionId id{};
  uint16_t argument_count = 0;
  uint16_t user_function_index = 0;
  FLHostObject* custom_function = nullptr;
};

// One call in progress. Its arguments count from 0, and are the function's to change. The function ends with
// exactly one Return or Raise, whose answer it passes on; after that the arguments are gone.
class FLCall {
 public:
  FLCall(FLRuntime& runtime, const FLCallSite& site) : runtime_(runtime), site_(site) {}

  FLRuntime& runtime() const { return runtime_; }
  FLHostEnvironment& environment() const { return runtime_.environment(); }
  const FLCallSite& site() const { return site_; }
  FLFunctionId id() const { return site_.id; }
  bool case_sensitive() const { return runtime_.case_sensitive(); }

  size_t count() const { return site_.argument_count; }
  bool Has(size_t index) const { return index < count(); }
  std::span<FLValue> arguments() const { return runtime_.Top(count()); }
  FLValue& operator[](size_t index) const { return runtime_.At(Depth(index)); }

  // As FLRuntime's readers of the same names.
  double GetNumberArg(size_t index) const { return runtime_.GetNumberArg(Depth(index)); }
  double GetPlainArg(size_t index) const { return ScaledToPlain(GetNumberArg(index)); }
  std::optional<int32_t> GetIntegerArg(size_t index) const { return runtime_.GetIntegerArg(Depth(index)); }
  bool GetBooleanArg(size_t index) const { return runtime_.GetBooleanArg(Depth(index)); }
  DayNumber GetDateArg(size_t index) const { return runtime_.GetDateArg(Depth(index)); }
  SecondsOfDay GetTimeArg(size_t index) const { return runtime_.GetTimeArg(Depth(index)); }
  DateTimePair GetDateTimeArg(size_t index) const { return runtime_.GetDateTimeArg(Depth(index)); }
  TextView GetStringArg(size_t index) const { return runtime_.GetStringArg(Depth(index)); }

  // Nothing unless the argument is a whole number from `least` to `most`.
  std::optional<int32_t> GetIntegerArg(size_t index, int32_t least, int32_t most) const;

  bool Return(FLValue value) { return Finish().Push(std::move(value)); }
  // An argument, or a bound or an element of one.
  bool ReturnPart(FLValue& part);
  bool ReturnNumber(double scaled, FLValueTag tag = FLValueTag::kNumber) {
    return Finish().PushNumber(scaled, tag);
  }
  bool ReturnPlain(double plain) { return ReturnNumber(ScaleToNumber(plain)); }
  bool ReturnBoolean(bool truth) { return Finish().PushBoolean(truth); }
  bool ReturnDate(DayNumber day) { return Finish().PushDate(day); }
  bool ReturnCheckedDate(int64_t day) { return Finish().PushCheckedDate(day); }
  bool ReturnTime(SecondsOfDay seconds) { return Finish().PushTime(seconds); }
  bool ReturnDateTime(DateTimePair moment) { return Finish().PushDateTime(moment); }
  // `text` may lie inside an argument.
  bool ReturnString(TextView text) { return Finish().PushString(text); }
  // A null date or time makes its side open; see MakeRange.
  bool ReturnRange(FLValue lower, FLValue upper, FLRangeFlags flags = {});

  // Pops the arguments, for a function that pushes its result itself.
  FLRuntime& Finish() {
    runtime_.Pop(count());
    return runtime_;
  }

  bool RaiseError(CSErrorCode code, TextView text = {}) const { return runtime_.RaiseError(code, text); }
  bool RaiseTypeError() const { return runtime_.RaiseTypeError(); }
  // An argument outside its domain, alone or against another. The message counts the arguments from 1.
  bool RaiseArgumentError(TextView function_name, size_t index) const;
  bool RaiseArgumentPairError(CSErrorCode message, TextView function_name, size_t index,
                              size_t other_index) const;

 private:
  size_t Depth(size_t index) const { return count() - 1 - index; }

  FLRuntime& runtime_;
  FLCallSite site_;
};

struct FLFunction {
  FLFunctionId id;
  bool (*body)(FLCall& call);
};

using FLFunctionFamily = std::span<const FLFunction>;

// Replaces the arguments on top of the stack by the result. An id that no family lists is an error.
bool CallBuiltinFunction(FLRuntime& runtime, const FLCallSite& site);

}  // namespace dictdriver
