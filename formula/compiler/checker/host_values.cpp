/*
 * Checks references to host objects and the calls whose answers come from the host. Such a call
 * ends in one of four ways: as a literal, as a node with a kind of its own, as a host reference,
 * or as an ordinary call with its type settled. Calls that become references go through
 * CheckHostReference like those written in the formula. Along the way FormulaUses collects when
 * the formula can be evaluated, and a demand that it cannot meet is an error.
 */
#include "formula/compiler/checker/host_values.h"

#include <utility>

#include "formula/compiler/checker/requirements.h"
#include "formula/compiler/checker/summaries.h"
#include "formula/compiler/host_types.h"

namespace dictdriver {
namespace {

using enum FLFunctionId;
using Error = FLCompileError;
using Kind = FLNodeKind;

// Functions that are nothing but a special field of the host. CheckSpecialFieldCall refuses an id
// that has no row here.
constexpr std::pair<FLFunctionId, FLSpecialFieldCode> kSpecialFields[] = {
    {kCurrentDate, FLSpecialFieldCode::kPrintDate},
    {kCurrentTime, FLSpecialFieldCode::kPrintTime},
    {kModificationDate, FLSpecialFieldCode::kModificationDate},
    {kModificationTime, FLSpecialFieldCode::kModificationTime},
    {kDataDate, FLSpecialFieldCode::kDataDate},
    {kDataTime, FLSpecialFieldCode::kDataTime},
    {kPageNumber, FLSpecialFieldCode::kPageNumber},
    {kTotalPageCount, FLSpecialFieldCode::kTotalPageCount},
    {kRecordNumber, FLSpecialFieldCode::kRecordNumber},
    {kGroupNumber, FLSpecialFieldCode::kGroupNumber},
    {kReportTitle, FLSpecialFieldCode::kReportTitle},
    {kReportComments, FLSpecialFieldCode::kReportComments},
    {kRecordSelection, FLSpecialFieldCode::kRecordSelection},
    {kGroupSelection, FLSpecialFieldCode::kGroupSelection},
    {kFilename, FLSpecialFieldCode::kFilename},
    {kFileAuthor, FLSpecialFieldCode::kFileAuthor},
    {kFileCreationDate, FLSpecialFieldCode::kFileCreationDate},
    {kPageNofM, FLSpecialFieldCode::kPageNofM},
};

FLValueType TypeOfHostValue(DbValueType host_type, const FLParseNode& node, bool as_range = false,
                            bool as_array = false) {
  // Blobs are caught before the mapping to get an error of their own.
  if (host_type == DB_TYPE_BLOB) Fail(Error::kBlobNotAllowed, node);
  const FLValueType type = HostTypeToValueType(host_type, as_range, as_array);
  if (type == FLValueType::kNone) Fail(Error::kUnsupportedConstruct, node);
  return type;
}

void MapFieldType(FLParseNode& reference) {
  const FLHostObject& object = reference.object();
  const DbValueType host_type = object.GetValueType();
  // Both shapes come from the object, so a field with several range values gets the type of an
  // array of ranges.
  reference.type = TypeOfHostValue(host_type, reference, object.IsRangeValue(), object.IsMultiValue());
  // Only types with text have a size. Long text gets the general limit for formulas, other text
  // the size of the field.
  if (HasTextSize(reference.type))
    reference.max_size = IsLongTextType(host_type) ? kMaxFormulaTextSize : object.GetValueSize();
}

void RequirePrintingTime(FormulaUses& uses, const CallSite& call) {
  if (!uses.AdmitPrintingTime()) Fail(Error::kFunctionTooEarly, call.node());
}

// The call becomes a node with an instruction of its own, which needs no function name.
void Resolve(const CallSite& call, Kind kind) {
  call.node().kind = kind;
  // The arguments in `second` stay in place, but name() is gone, so any error that points at the
  // name has to be raised before this.
  call.node().first.reset();
}

void DeclareEvaluationTime(FormulaUses& uses, const CallSite& call, EvaluationTime time) {
  // Comes before the replacement because the error needs the name. Declarations that contradict
  // each other in one formula end here.
  if (!uses.FixEvaluationTime(time)) Fail(Error::kConflictingEvaluationTimes, call.name());
  // The declaration has done its work at compile time. The literal 0 only keeps the expression
  // complete.
  call.ReplaceByLiteral(FLValue::Number(0));
}

void CheckNeighbourRecord(FormulaUses& uses, const CallSite& call, Kind kind) {
  const FLHostObject& object = RequireReference(call[0]);
  // Previous and next calls come in two sorts, those that read the value and those that only ask
  // whether it is null.
  const bool reads_value = kind == Kind::kPreviousValue || kind == Kind::kNextValue;
  // The null tests skip this, as their argument may be a blob, whose type BeginFunctionCall has
  // left unchecked.
  if (reads_value) RequireExactly(call[0], kSimpleTypes, Error::kFieldRequired);
  if (!object.IsSecondFoldableKind() && !object.IsRecordValue()) Fail(Error::kNoPreviousOrNextValue, call[0]);
  // Only the null tests ask for printing time here; reading a neighbouring value does not.
  if (!reads_value) RequirePrintingTime(uses, call);
  uses.previous_next = true;
  Resolve(call, kind);
}

void CheckIsNull(FormulaUses& uses, const CallSite& call) {
  // For fields of other types the test does not restrict when the formula can run.
  if (RequireReference(call[0]).GetValueType() == DB_TYPE_BLOB) RequirePrintingTime(uses, call);
  Resolve(call, Kind::kIsNull);
}

void CheckDefaultAttribute(FLCompilation& compilation, const CallSite& call) {
  // The function has a meaning only in the two usages for attributes, and its type is that of the
  // formula itself, not of an argument.
  const FLFormulaUsage usage = compilation.uses().usage();
  if (usage != FLFormulaUsage::kAttribute && usage != FLFormulaUsage::kRestrictedAttribute) {
    Fail(Error::kDefaultAttributeNotAllowed, call.name());
  }
  const DbValueType type = compilation.formula().GetValueType();
  if (type != DB_TYPE_NUMBER && type != DB_TYPE_BOOLEAN && type != DB_TYPE_STRING) {
    Fail(Error::kDefaultAttributeType, call.node());
  }
  call.node().type = HostTypeToValueType(type);
  compilation.uses().default_attribute = true;
}

void CheckCurrentFieldValue(FLCompilation& compilation, const CallSite& call) {
  const FLHostObject* field = RequireContextValues(compilation.formula(), call).GetCurrentFieldObject();
  // A grid group name stands for the object that it groups. That may be missing, so the null test
  // has to follow this line.
  if (field && field->IsGridGroupName()) field = field->GetGroupedObject();
  if (!field) Fail(Error::kUnknownContextValue, call.node());
  call.node().type = TypeOfHostValue(field->GetValueType(), call.node());
  compilation.uses().current_field_value = true;
}

void CheckGridValue(FLCompilation& compilation, const CallSite& call) {
  FLHostGrid* grid = RequireContextValues(compilation.formula(), call).GetGridObject();
  // The name has to be a literal, since the type of the value is looked up by it during the check.
  const CString& name = RequireStringLiteral(call[0]);
  RequirePrintingTime(compilation.uses(), call);
  const std::optional<DbValueType> type = compilation.environment().GetGridValueType(grid, name);
  if (!type) Fail(Error::kUnknownContextValue, call[0]);
  call.node().type = TypeOfHostValue(*type, call.node());
}

void CheckAlertFunction(FLCompilation& compilation, const CallSite& call, Kind kind) {
  FLHostAlert* alert = compilation.environment().FindAlert(RequireStringLiteral(call[0]));
  if (!alert) Fail(Error::kUnknownAlert, call[0]);
  // The alert is looked up once, here, and its reference takes the place of the name. It keeps the
  // span of the name, so that later errors can still point there.
  call.node().second = NewAlertReference(*alert, call[0].span);
  Resolve(call, kind);
  // A record selection is exempt; every other usage has to wait for printing time.
  if (compilation.uses().usage() != FLFormulaUsage::kRecordSelection)
    RequirePrintingTime(compilation.uses(), call);
}

}  // namespace

bool IsBlobReference(const FLParseNode& node) {
  return node.kind == Kind::kHostReference && node.object().GetValueType() == DB_TYPE_BLOB;
}

void CheckHostReference(FLCompilation& compilation, FLParseNode& reference) {
  // A custom function gets its values through parameters and may not refer to host objects. Calls
  // that turn into references are caught here as well.
  if (compilation.formula().IsCustomFunction()) Fail(Error::kReferenceInFunction, reference);
  // A reference to another formula is checked before MapFieldType reads its value type.
  if (FLHostFormula* formula = AsFormula(&reference.object()))
    compilation.CheckFormulaReference(*formula, reference);
  MapFieldType(reference);
}

void CheckHostCall(FLCompilation& compilation, const CallSite& call) {
  FormulaUses& uses = compilation.uses();
  // The cases that return are complete. Those that break have put a host reference into the slot,
  // which still needs its type from the line after the switch.
  switch (call.id()) {
    case kBeforeReadingRecords: return DeclareEvaluationTime(uses, call, EvaluationTime::kBeforeReading);
    case kWhileReadingRecords: return DeclareEvaluationTime(uses, call, EvaluationTime::kWhileReading);
    case kWhilePrintingRecords: return DeclareEvaluationTime(uses, call, EvaluationTime::kWhilePrinting);
    case kEvaluateAfter: RequireReference(call[0]); return Resolve(call, Kind::kEvaluateAfter);
    case kPreviousValue: return CheckNeighbourRecord(uses, call, Kind::kPreviousValue);
    case kNextValue: return CheckNeighbourRecord(uses, call, Kind::kNextValue);
    case kPreviousIsNull: return CheckNeighbourRecord(uses, call, Kind::kPreviousIsNull);
    case kNextIsNull: return CheckNeighbourRecord(uses, call, Kind::kNextIsNull);
    case kIsNull: return CheckIsNull(uses, call);
    case kInRepeatedGroupHeader:
    case kOnFirstRecord:
    case kOnLastRecord:
    case kDrillDownGroupLevel: return RequirePrintingTime(uses, call);
    case kDefaultAttribute: return CheckDefaultAttribute(compilation, call);
    case kCurrentFieldValue: return CheckCurrentFieldValue(compilation, call);
    case kGridRowColumnValue: return CheckGridValue(compilation, call);
    case kIsAlertEnabled: return CheckAlertFunction(compilation, call, Kind::kIsAlertEnabled);
    case kIsAlertTriggered: return CheckAlertFunction(compilation, call, Kind::kIsAlertTriggered);
    case kAlertMessage: return CheckAlertFunction(compilation, call, Kind::kAlertMessage);
    case kGroupName: ResolveGroupName(compilation.environment(), call); break;
    default: CheckSpecialFieldCall(compilation.environment(), call);
  }
  // node() reads the slot anew, so this is the reference and not the call that it replaced.
  CheckHostReference(compilation, call.node());
}

DictionaryFormulaInterface& RequireContextValues(FLHostFormula& formula, const CallSite& call) {
  // Fails for a formula that lacks the extended interface as well as for one that has it but
  // offers no values. CheckFunctionCall asks this before it matches the arguments, so a missing
  // context is reported ahead of a wrong argument.
  DictionaryFormulaInterface* extended = AsDictionaryFormula(&formula);
  if (!extended || !extended->OffersContextValues()) Fail(Error::kNoContextValues, call.name());
  return *extended;
}

void CheckSpecialFieldCall(FLHostEnvironment& environment, const CallSite& call) {
  const auto* entry =
      std::ranges::find(kSpecialFields, call.id(), &std::pair<FLFunctionId, FLSpecialFieldCode>::first);
  if (entry == std::end(kSpecialFields)) Fail(Error::kUnsupportedConstruct, call.node());
  call.RequireCount(0, 0);
  FLHostObject* field = nullptr;
  // Success alone is not enough: the host may succeed and still leave the field null.
  if (Failed(environment.GetSpecialField(entry->second, field)) || !field)
    Fail(Error::kSpecialFieldUnavailable, call.node());
  call.ReplaceBy(NewHostReference(*field, call.node().span));
}

}  // namespace dictdriver
