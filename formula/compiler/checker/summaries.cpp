/*
 * Decides whether a summary function is computed over an array or a range, or is worked out by the
 * host. CheckSummaryCall keeps the first kind as a typed call. For the second it checks the
 * operands, and ResolveSummaryCall turns the arguments into an FLSummaryRequest, asks the
 * environment for the object and puts a reference in the call's place. The rows of kSummaries
 * steer this path, and ResolveGroupName shares its group lookup.
 */
#include "formula/compiler/checker/summaries.h"

#include "formula/compiler/checker/host_values.h"
#include "formula/compiler/checker/requirements.h"
#include "formula/compiler/host_types.h"
#include "formula/core/scaled_number.h"

namespace dictdriver {
namespace {

using enum FLFunctionId;
using Error = FLCompileError;
using Operation = FLSummaryOperation;
using Type = FLValueType;

// What stands before the optional group field and its condition.
enum class Form { kField, kTwoFields, kCountAndField, kPercentage };
// Chooses the set of types that RequireOperand accepts, and with it the error for a wrong one.
enum class Operand { kAmount, kSimple };

struct Summary {
  FLFunctionId id;
  Operation operation;
  Operand operand;
  Form form = Form::kField;
};

// The percentage functions reuse the plain operations: kPercentOfSum asks for kSum like the row of
// kSum itself, and only is_percentage in the request tells the two apart.
constexpr Summary kSummaries[] = {
    {kSum, Operation::kSum, Operand::kAmount},
    {kAverage, Operation::kAverage, Operand::kAmount},
    {kStdDev, Operation::kStdDev, Operand::kAmount},
    {kPopulationStdDev, Operation::kPopulationStdDev, Operand::kAmount},
    {kVariance, Operation::kVariance, Operand::kAmount},
    {kPopulationVariance, Operation::kPopulationVariance, Operand::kAmount},
    {kMaximum, Operation::kMaximum, Operand::kSimple},
    {kMinimum, Operation::kMinimum, Operand::kSimple},
    {kCount, Operation::kCount, Operand::kSimple},
    {kDistinctCount, Operation::kDistinctCount, Operand::kSimple},
    {kCorrelation, Operation::kCorrelation, Operand::kAmount, Form::kTwoFields},
    {kCovariance, Operation::kCovariance, Operand::kAmount, Form::kTwoFields},
    {kWeightedAverage, Operation::kWeightedAverage, Operand::kAmount, Form::kTwoFields},
    {kMedian, Operation::kMedian, Operand::kAmount},
    {kPthPercentile, Operation::kPthPercentile, Operand::kAmount, Form::kCountAndField},
    {kNthLargest, Operation::kNthLargest, Operand::kSimple, Form::kCountAndField},
    {kNthSmallest, Operation::kNthSmallest, Operand::kSimple, Form::kCountAndField},
    {kMode, Operation::kMode, Operand::kSimple},
    {kNthMostFrequent, Operation::kNthMostFrequent, Operand::kSimple, Form::kCountAndField},
    {kPercentOfSum, Operation::kSum, Operand::kAmount, Form::kPercentage},
    {kPercentOfAverage, Operation::kAverage, Operand::kAmount, Form::kPercentage},
    {kPercentOfMaximum, Operation::kMaximum, Operand::kAmount, Form::kPercentage},
    {kPercentOfMinimum, Operation::kMinimum, Operand::kAmount, Form::kPercentage},
    {kPercentOfCount, Operation::kCount, Operand::kSimple, Form::kPercentage},
    {kPercentOfDistinctCount, Operation::kDistinctCount, Operand::kSimple, Form::kPercentage},
};

// The id must have a row in kSummaries, because the result of the search is dereferenced directly.
const Summary& SummaryOf(const CallSite& call) {
  return *std::ranges::find(kSummaries, call.id(), &Summary::id);
}

// The type of the function as a statistic of such a value; kNone when it is none.
Type TypeOfStatistic(FLFunctionId id, Type value) {
  // Sums, averages and deviations keep the scalar type of the array, while a variance is a plain
  // number. Ids without a case, such as kMedian, answer kNone and so take the path to the host.
  switch (id) {
    case kSum:
    case kAverage:
    case kStdDev:
    case kPopulationStdDev: return kAmountArrayTypes.Contains(value) ? GetScalarType(value) : Type::kNone;
    case kVariance:
    case kPopulationVariance: return kAmountArrayTypes.Contains(value) ? Type::kNumber : Type::kNone;
    case kMaximum:
    case kMinimum: return IsArrayType(value) || IsRangeType(value) ? GetScalarType(value) : Type::kNone;
    case kCount:
    case kDistinctCount:
      return IsArrayType(value) || value == Type::kDateRange || value == Type::kTimeRange ? Type::kNumber
                                                                                          : Type::kNone;
    default: return Type::kNone;
  }
}

void RequireOperand(const Summary& summary, const FLParseNode& argument) {
  if (summary.operand == Operand::kAmount) {
    RequireExactly(argument, kAmountTypes, Error::kWrongArgumentType);
  } else {
    RequireExactly(argument, kSimpleTypes, Error::kFieldRequired);
  }
}

// The N or the percentile.
int32_t CountOf(const CallSite& call) {
  // Zero is a percentile but not an N: 0 passes for kPthPercentile and fails for kNthLargest,
  // while 101 fails for both. The argument must be a literal, because its value goes into the
  // request during the compile. A number for which ScaledToInteger gives no integer fails like one
  // out of range.
  constexpr int32_t kMaxCount = 100;
  if (!call[0].IsLiteral(FLValueTag::kNumber)) Fail(Error::kNumberRequired, call[0]);
  const bool is_percentile = call.id() == kPthPercentile;
  const std::optional<int32_t> count = ScaledToInteger(call[0].value().number());
  if (!count || *count < (is_percentile ? 0 : 1) || *count > kMaxCount) {
    Fail(is_percentile ? Error::kPercentileOutOfRange : Error::kCountOutOfRange, call[0]);
  }
  return *count;
}

FLHostObject* CheckSummarizedField(const FLParseNode& argument) {
  FLHostObject& field = RequireReference(argument);
  if (!IsSummarizable(field)) Fail(Error::kNotSummarizable, argument);
  return &field;
}

// Either may be left out.
struct GroupArguments {
  const FLParseNode* field = nullptr;
  const FLParseNode* condition = nullptr;
};

GroupArguments GroupAt(const CallSite& call, size_t index) {
  return {call.Optional(index), call.Optional(index + 1)};
}

void CheckGroupField(const FLParseNode* argument) {
  if (argument && !RequireReference(*argument).IsRecordValue()) Fail(Error::kNotGroupable, *argument);
}

uint32_t LookUpCondition(FLHostEnvironment& environment, DbValueType type, const FLParseNode& condition) {
  // `question` points to the environment's lookup for the type of the field. The string literal is
  // required only in here, so for a type without conditions, such as a number, the error is that
  // no condition is allowed, whatever the argument is.
  const auto look_up = [&](auto question) {
    const std::optional<uint32_t> code =
        (environment.*question)(RequireStringLiteral(condition, Error::kGroupConditionNotString));
    if (!code) Fail(Error::kUnknownGroupCondition, condition);
    return *code;
  };
  switch (type) {
    case DB_TYPE_BOOLEAN: return look_up(&FLHostEnvironment::LookUpBooleanCondition);
    case DB_TYPE_DATE: return look_up(&FLHostEnvironment::LookUpDateCondition);
    case DB_TYPE_TIME: return look_up(&FLHostEnvironment::LookUpTimeCondition);
    case DB_TYPE_DATE_TIME: return look_up(&FLHostEnvironment::LookUpDateTimeCondition);
    default: Fail(Error::kGroupConditionNotAllowed, condition);
  }
}

FLHostGroup* ResolveGroupCondition(FLHostEnvironment& environment, const CallSite& call,
                                   GroupArguments arguments) {
  if (!arguments.field) return environment.GetDefaultGroup();
  CheckGroupField(arguments.field);
  GroupConditionDescriptor descriptor = {&arguments.field->object()};
  if (arguments.condition) {
    descriptor.condition =
        LookUpCondition(environment, descriptor.field->GetValueType(), *arguments.condition);
  }
  FLHostGroup* group = environment.GetGroup(descriptor);
  if (!group) Fail(Error::kUnknownGroup, call.node());
  return group;
}

int32_t LevelOf(FLHostEnvironment& environment, const CallSite& call, FLHostGroup* group) {
  int32_t level = 0;
  if (const CSErrorCode error = environment.GetGroupLevel(group, level); Failed(error))
    Fail(error, call.node());
  return level;
}

// After the field: a group field, perhaps its condition, and then the same for the group that is the whole.
void ResolvePercentageSummary(FLHostEnvironment& environment, const CallSite& call,
                              FLSummaryRequest& request) {
  constexpr size_t kPart = 1;
  constexpr size_t kAfterPartField = kPart + 1;
  GroupArguments part = GroupAt(call, kPart);
  // The argument at 2 is either the part's condition or the whole's field. With five arguments it
  // is the condition; with fewer, only a string literal is. So field, part, whole clears
  // part.condition and reads the whole from 2, while field, part, string, whole keeps it and reads
  // the whole from 3. With five, a condition that is no string stays, and LookUpCondition reports
  // it.
  const bool has_all = call.Optional(kAfterPartField + 2) != nullptr;
  if (part.condition && !has_all && !part.condition->IsLiteral(FLValueTag::kString)) part.condition = nullptr;
  const GroupArguments whole = GroupAt(call, kAfterPartField + (part.condition ? 1 : 0));

  // Both fields are tested before either group is looked up, so a wrong field is reported ahead of
  // a wrong condition or an unknown group.
  CheckGroupField(part.field);
  CheckGroupField(whole.field);
  request.group = ResolveGroupCondition(environment, call, part);
  request.base_group = ResolveGroupCondition(environment, call, whole);
  request.is_percentage = true;
  // The part's level may not be below that of the whole: 2 against 1 passes, as do equal levels,
  // and 1 against 2 fails.
  const int32_t part_level = LevelOf(environment, call, request.group);
  if (part_level < LevelOf(environment, call, request.base_group))
    Fail(Error::kSummaryUnavailable, call.node());
}

FLSummaryRequest RequestOf(FLHostEnvironment& environment, const CallSite& call) {
  const Summary& summary = SummaryOf(call);
  FLSummaryRequest request = {.operation = summary.operation};
  const bool has_count = summary.form == Form::kCountAndField;
  // `next` ends at the first group argument: 1 for kField and kPercentage, 2 for kTwoFields, and 2
  // for kCountAndField, which has its count at 0 and its field at 1. For percentages this agrees
  // with kPart.
  size_t next = has_count ? 1 : 0;
  request.field = CheckSummarizedField(call[next++]);
  if (summary.form == Form::kTwoFields) request.second_field = CheckSummarizedField(call[next++]);
  if (has_count) request.argument = CountOf(call);

  if (summary.form == Form::kPercentage) {
    ResolvePercentageSummary(environment, call, request);
  } else {
    request.group = ResolveGroupCondition(environment, call, GroupAt(call, next));
  }
  return request;
}

}  // namespace

void CheckSummaryCall(FLCompilation& compilation, const CallSite& call) {
  if (const Type type = TypeOfStatistic(call.id(), call[0].type); type != Type::kNone) {
    call.RequireCount(1, 1);
    call.node().type = type;
    // Set for the maximum or minimum of strings and for a distinct count of them. The flag is
    // added to, never cleared, so that the mark of an earlier call stays.
    compilation.uses().text_comparison |=
        type == Type::kString || (call.id() == kDistinctCount && call[0].type == Type::kStringArray);
    return;
  }

  const Summary& summary = SummaryOf(call);
  if (summary.form == Form::kCountAndField) {
    // Called for its checks alone, so that a bad count is reported before a bad field. RequestOf
    // calls it again for the value.
    CountOf(call);
  } else {
    RequireOperand(summary, call[0]);
  }
  if (summary.form == Form::kCountAndField || summary.form == Form::kTwoFields)
    RequireOperand(summary, call[1]);
  ResolveSummaryCall(compilation.environment(), call);
  // The node is by now the unchecked reference that ResolveSummaryCall has put there.
  CheckHostReference(compilation, call.node());
}

void ResolveSummaryCall(FLHostEnvironment& environment, const CallSite& call) {
  call.Match(FindFunctionSignature(call.id())->parameters);
  FLHostObject* summary = nullptr;
  const CSErrorCode error = environment.GetSummaryObject(RequestOf(environment, call), summary);
  // Success without an object counts as a failure too. The host's own code travels along as the
  // cause.
  if (Failed(error) || !summary) {
    throw CompileFailure{.code = Error::kSummaryUnavailable, .span = call.node().span, .cause = error};
  }
  // The reference takes over the call's span, so that later errors still point at the call in the
  // text.
  call.ReplaceBy(NewHostReference(*summary, call.node().span));
}

void ResolveGroupName(FLHostEnvironment& environment, const CallSite& call) {
  call.Match(FindFunctionSignature(call.id())->parameters);
  FLHostGroup* group = ResolveGroupCondition(environment, call, GroupAt(call, 0));
  FLHostObject* name = nullptr;
  if (Failed(environment.GetGroupNameObject(group, name)) || !name)
    Fail(Error::kGroupNameUnavailable, call.node());
  call.ReplaceBy(NewHostReference(*name, call.node().span));
}

}  // namespace dictdriver
