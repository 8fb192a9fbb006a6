#include "dictionary/model/formulas/formula_context.h"

#include <utility>
#include <variant>

#include "dictionary/model/field_manager.h"
#include "dictionary/model/formulas/compile_round.h"
#include "dictionary/model/formulas/formula_host.h"
#include "dictionary/model/process_settings.h"
#include "dictionary/model/value_provider.h"
#include "formula/core/host_data.h"
#include "formula/runtime/runtime_front.h"

namespace dictdriver {
namespace {

// Points `slot` elsewhere until the scope ends.
template <typename T>
class ScopedPointer {
 public:
  ScopedPointer(T*& slot, T* value) : slot_(slot), previous_(std::exchange(slot, value)) {}
  ScopedPointer(const ScopedPointer&) = delete;
  ScopedPointer& operator=(const ScopedPointer&) = delete;
  ~ScopedPointer() { slot_ = previous_; }

 private:
  T*& slot_;
  T* previous_;
};

// What carries the object's value to the runtime; null for an object that has none.
FieldDataValueHolder* HolderOf(FLHostObject& object) {
  if (object.IsField()) return &static_cast<DictionaryFieldHost&>(object).GetHolder();
  if (object.IsDictionaryFormula()) return &static_cast<DictionaryFormulaHost&>(object).GetHolder();
  return nullptr;
}

}  // namespace

CSErrorCode DictionaryFormulaContext::Initialize() {
  return Init(&variables_, FLFormatOptions(), GetProcessSettings().thread_safe);
}

DictionaryFormulaContext::DictionaryFormulaContext(FieldManager& manager)
    : manager_(manager), variable_values_(GetVariableAllowance()) {}

DictionaryFormulaContext::~DictionaryFormulaContext() = default;

// A compile that is asked for in the middle of another one has a round of its own.
template <typename Request>
auto DictionaryFormulaContext::InRound(Request request) {
  if (request_ && !round_) {
    const ScopedPointer current(round_, request_.get());
    return request(*request_);
  }
  BeginRound();
  CompileRound round(*GetCompilerFront(), failures_);
  const ScopedPointer current(round_, &round);
  return request(round);
}

// A folded date or time may decide whether a formula compiles.
void DictionaryFormulaContext::BeginRound() {
  SetPrintDateTime(kNoDate, kNoTime);
  if (GetPrintDate() == failures_date_ && GetPrintTime() == failures_time_) return;
  failures_.Clear();
  failures_date_ = GetPrintDate();
  failures_time_ = GetPrintTime();
}

CSErrorCode DictionaryFormulaContext::Compile(DictionaryFormulaField& formula) {
  return InRound([&](CompileRound& round) { return round.Compile(formula); });
}

bool DictionaryFormulaContext::CompileFormulasOf(DictionaryTable& table) {
  if (round_) return round_->NoteLoadedTable(table);
  return InRound([&](CompileRound& round) { return round.CompileFormulasOf(table); });
}

bool DictionaryFormulaContext::BeginRequest() {
  if (request_ || round_) return false;
  BeginRound();
  request_ = std::make_unique<CompileRound>(*GetCompilerFront(), failures_);
  return true;
}

void DictionaryFormulaContext::EndRequest() noexcept { request_.reset(); }

void DictionaryFormulaContext::NoteUnsettledFailure() noexcept {
  if (CompileRound* round = round_ ? round_ : request_.get()) {
    round->NoteUnsettledFailure();
  } else {
    failures_.Clear();
  }
}

bool DictionaryFormulaContext::ForEachObject(const FormulaVisitor& visit) {
  return manager_.ForEachFormulaField(
      [&](DictionaryField& field) { return visit(AsFormulaField(&field)->GetFormulaHost()); });
}

CSErrorCode DictionaryFormulaContext::FindObject(TextView name, FLHostObject*& object) {
  object = nullptr;
  const CSResult<DictionaryField*> found = manager_.FindObject(name);
  if (!found) return found.code();

  DictionaryField* field = *found;
  if (DictionaryFormulaField* formula = AsFormulaField(field)) {
    DictionaryFormulaField* column = formula->FindColumn();
    if (column && round_) round_->NoteReference(*column);
    field = column;
  }
  if (field) object = &field->GetHostObject();
  return CSErrorCode::kOk;
}

CSErrorCode DictionaryFormulaContext::Evaluate(DictionaryFormulaHost& formula, DSValueProvider* row) {
  const ScopedPointer current(row_, row);
  formula.JoinEvaluation(++evaluation_count_);
  return Run(formula);
}

CSErrorCode DictionaryFormulaContext::Run(DictionaryFormulaHost& formula) {
  return GetRuntimeFront()->Evaluate(formula, /*case_sensitive=*/true);
}

// Every object that arrives here has come from FindObject.
CSErrorCode DictionaryFormulaContext::GetCurrentData(FLHostObject& object, FLHostData& data,
                                                     RefPtr<FLHostValue>& /*holder*/) {
  if (object.IsField()) return ReadField(*this, object, data);
  if (object.IsDictionaryFormula()) return ReadFormula(*this, object, data);
  return CSErrorCode::kOk;
}

FLCurrentDataReader DictionaryFormulaContext::GetCurrentDataReader(FLHostObject& object) {
  if (object.IsField()) return &ReadField;
  return object.IsDictionaryFormula() ? &ReadFormula : nullptr;
}

CSErrorCode DictionaryFormulaContext::ReadField(FLHostEnvironment& context, FLHostObject& field,
                                                FLHostData& data) {
  DSValueProvider* row = static_cast<DictionaryFormulaContext&>(context).row_;
  if (!row) return CSErrorCode::kOk;
  const CSErrorCode code = row->GetFieldValue(static_cast<DictionaryFieldHost&>(field).GetField(), data);
  if (code == CSErrorCode::kGeneralFailure) return code;
  if (Failed(code)) data = std::monostate();
  return CSErrorCode::kOk;
}

CSErrorCode DictionaryFormulaContext::ReadFormula(FLHostEnvironment& context, FLHostObject& formula,
                                                  FLHostData& data) {
  auto& self = static_cast<DictionaryFormulaContext&>(context);
  if (!self.row_) return CSErrorCode::kOk;
  auto& host = static_cast<DictionaryFormulaHost&>(formula);
  if (host.JoinEvaluation(self.evaluation_count_)) {
    if (const CSErrorCode code = self.Run(host); Failed(code)) return code;
  }
  if (const FLValue* result = host.GetResultBuffer()) data = ToHostData(*result);
  return CSErrorCode::kOk;
}

CSErrorCode DictionaryFormulaContext::GetCurrentValue(FLHostObject& object, RefPtr<FLHostValue>& value) {
  value = nullptr;
  FieldDataValueHolder* holder = HolderOf(object);
  if (!holder) return CSErrorCode::kOk;
  const CSErrorCode code = GetCurrentData(object, holder->Reset(), value);
  if (!Failed(code) && !holder->IsNull()) value = RefPtr<FLHostValue>(holder);
  return code;
}

bool DictionaryFormulaContext::InRepeatedGroupHeader() { return row_ && row_->InRepeatedGroupHeader(); }

bool DictionaryFormulaContext::OnFirstRecord() { return row_ && row_->OnFirstRecord(); }

bool DictionaryFormulaContext::OnLastRecord() { return row_ && row_->OnLastRecord(); }

}  // namespace dictdriver
