/*
 * Ties a dictionary field to one physical field and answers on its behalf. Value type, sizes,
 * source names and the fallback help text are asked of the physical field at each call rather than
 * stored here. Two constructors, the record and stream loaders and CopyFor attach it through Bind,
 * which keeps the physical field's uses in step. While nothing is bound, the getters answer with
 * defaults, null or an empty text.
 */
#include "dictionary/model/database_field.h"

#include <algorithm>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "platform/bytes.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

// The field's id, that of its physical field, and four spare bytes.
constexpr size_t kFieldRecordSize = 12;

// A null table fails. A table already listed is not added again, so two fields of one table leave
// a single entry.
bool AddSourceTable(PhysDbTable* table, std::vector<PhysDbTable*>& tables) {
  if (!table) return false;
  if (std::find(tables.begin(), tables.end(), table) == tables.end()) tables.push_back(table);
  return true;
}

}  // namespace

DictionaryDatabaseField::DictionaryDatabaseField(DictionaryTable* table, uint32_t id, TextView name,
                                                 TextView help_text, PhysDbField& physical_field)
    : DictionaryField(table, id, name, help_text) {
  Bind(&physical_field);
}

DictionaryDatabaseField::DictionaryDatabaseField(uint32_t id, std::unique_ptr<PhysDbField> physical_field)
    : DictionaryField(nullptr, id, {}, {}), own_physical_field_(std::move(physical_field)) {
  // The pointer is taken from the member, because the parameter has already been moved from.
  Bind(own_physical_field_.get());
}

// Dependents are told first, while the physical field is still bound. Its use is given back before
// own_physical_field_ is destroyed, since members go only after this body has run.
DictionaryDatabaseField::~DictionaryDatabaseField() {
  NotifyDependents(Notification::kGoingAway);
  Bind(nullptr);
}

// Gives back the use of the old field before taking one of the new. Null unbinds and answers
// false, which the loaders pass on as their own failure.
bool DictionaryDatabaseField::Bind(PhysDbField* physical_field) {
  if (physical_field_) physical_field_->ReleaseUse();
  physical_field_ = physical_field;
  if (physical_field_) physical_field_->AddUse();
  return physical_field_ != nullptr;
}

const PhysDbFieldDescription& DictionaryDatabaseField::Description() const {
  // One shared default, so that a reference can be returned even when nothing is bound.
  static const PhysDbFieldDescription kUnbound;
  return physical_field_ ? physical_field_->GetDescription() : kUnbound;
}

TextView DictionaryDatabaseField::GetHelpText() const {
  const TextView own = DictionaryField::GetHelpText();
  return own.empty() && physical_field_ ? physical_field_->GetHelpText() : own;
}

std::optional<FieldDescriptionRecord> DictionaryDatabaseField::DescribeValue() const {
  if (!physical_field_) return std::nullopt;
  return physical_field_->FillDescriptionRecord();
}

bool DictionaryDatabaseField::MatchesPhysicalField(const PhysDbField& other) const {
  return physical_field_ && physical_field_->GetDescription() == other.GetDescription();
}

PhysDbTable* DictionaryDatabaseField::GetSourceTable() const {
  return physical_field_ ? physical_field_->GetTable() : nullptr;
}

CString DictionaryDatabaseField::DupSourceName() const {
  return physical_field_ ? physical_field_->GetQualifiedName() : CString();
}

CString DictionaryDatabaseField::DupNameInSourceTable(TextView name) const {
  const PhysDbTable* source = GetSourceTable();
  // The name Total in a table Orders gives Orders.Total; without a source table the bare name
  // comes back.
  return source ? (source->GetName() + u'.').append(name) : CString(name);
}

bool DictionaryDatabaseField::RegisterWithSourceTable(std::vector<PhysDbTable*>& tables) {
  if (!AddSourceTable(GetSourceTable(), tables)) return false;
  // A source table was found, so physical_field_ is not null here.
  physical_field_->Select();
  return true;
}

bool DictionaryDatabaseField::UnregisterFromSourceTable(std::vector<PhysDbTable*>& tables) {
  if (!AddSourceTable(GetSourceTable(), tables)) return false;
  physical_field_->Deselect();
  return true;
}

// Only a change of mark reaches the physical field. Bind passes none on, so a mark set earlier
// stays unknown to a field bound later.
void DictionaryDatabaseField::SetKind(uint16_t kind) {
  if (kind == GetKind()) return;
  DictionaryField::SetKind(kind);
  if (physical_field_) physical_field_->SetMark(kind);
}

std::unique_ptr<DictionaryField> DictionaryDatabaseField::CopyFor(DictionaryTable& table) const {
  auto copy = std::make_unique<DictionaryDatabaseField>(table, kNewID);
  copy->SetName(GetName());
  // GetHelpText may answer with the physical field's text, which then becomes the copy's own.
  copy->SetHelpText(GetHelpText());
  copy->SetUserType(GetUserType());
  copy->Bind(physical_field_);
  return copy;
}

// The field must have a table, because the physical field is looked up by id through the table's
// owner.
bool DictionaryDatabaseField::LoadFromFieldRecord(const FieldRecord& record) {
  LoadCommonColumns(record);
  return Bind(
      GetTable()->GetOwner().GetFormulaFieldManager().FindPhysicalFieldByID(record.physical_field_id));
}

// The id is set only once all three records have been read, so a failed read leaves it as it was.
// The two ids are read in stored order, and the four spare bytes stay unread.
bool DictionaryDatabaseField::ReadFromStream(CSRecordStream& stream) {
  const auto record = ReadModelRecord(stream, Tag::kDatabaseField, kFieldRecordSize);
  if (!record || !ReadName(stream) || !ReadHelpText(stream)) return false;
  ByteReader reader(*record);
  SetID(reader.Read<uint32_t>());
  return Bind(GetTable()->GetDictionary().GetPhysicalTableList().FindFieldByID(reader.Read<uint32_t>()));
}

bool DictionaryDatabaseField::WriteToStream(CSRecordStream& stream) const {
  Bytes record;
  AppendLittle<uint32_t>(record, GetID());
  AppendLittle<uint32_t>(record, physical_field_ ? physical_field_->GetID() : 0);
  // The two ids take 8 bytes; this brings the record to its 12.
  record.resize(kFieldRecordSize);
  return WriteModelRecord(stream, Tag::kDatabaseField, record) &&
         WriteModelText(stream, Tag::kFieldName, GetName()) &&
         WriteModelText(stream, Tag::kFieldHelpText, GetHelpText());
}

}  // namespace dictdriver
