// What a designer asks about a link. The driver itself only passes links on to the query engine.
#include "dictionary/model/dictionary.h"
#include "physdb/schema/table_kinds.h"
#include "tolib/messages.h"

namespace dictdriver {
namespace {

constexpr uint16_t kCharacterKeyType = 'C';

// An error code is used directly as the number of its message, so each code passed here needs a
// message under the same number.
LinkValidation Finding(bool valid, CSErrorCode code, MessageArguments arguments = {}) {
  return {valid, code, FormatMessageAlloc(static_cast<MessageId>(code), arguments)};
}

LinkValidation Refusal(CSErrorCode code) { return Finding(false, code); }

template <typename Part, typename TextOf>
CString JoinKeyParts(const std::vector<Part*>& parts, TextOf text_of) {
  // Besides giving a text for an empty key, this return protects the call of front() below, which
  // needs at least one part.
  if (parts.empty()) return LoadFormattedMessage(message::kLinkNoKey);
  CString text = text_of(*parts.front());
  // The separator goes before each part but the first: parts A, B and C give "A, B, C".
  for (size_t i = 1; i < parts.size(); ++i) text.append(u", ").append(text_of(*parts[i]));
  return text;
}

TextView NameOf(const DictionaryTable* table) { return table ? table->GetName() : TextView(); }

bool HasMarkedField(const PhysDbTable* table) { return table && table->HasMarkedField(); }

}  // namespace

bool DictionaryLink::IsSameServerLink() const {
  const PhysDbServerTable* from = AsServerTable(GetFromPhysicalTable());
  const PhysDbServerTable* to = AsServerTable(GetToPhysicalTable());
  // Both sides must be server tables. If either is missing or of another kind, the answer is
  // false, not an error.
  return from && to && from->SameConnectionAs(*to);
}

bool DictionaryLink::CanJoinOnServer() const {
  // The from table can be used without a null check because IsSameServerLink has already found it.
  // The order of the two operands matters for that reason. A link that is not within one server
  // connection answers true.
  return !(IsSameServerLink() && GetFromPhysicalTable()->HasFileTypeTwo());
}

bool DictionaryLink::HasStringKey() const {
  if (IsSameServerLink() || GetToIndexList().empty()) return false;
  // Only the last key field of the last index decides. A string field earlier in the key does not
  // make the answer true.
  const std::vector<PhysDbField*>& fields = GetToIndexList().back()->GetDescription().key_fields;
  return !fields.empty() && fields.back()->GetDescription().value_type == DB_TYPE_STRING;
}

bool DictionaryLink::HasOtherLinksFromTable() const { return owner_.CountLinksFromTable(*this, false) > 0; }

uint32_t DictionaryLink::GetFromKeyLength() const {
  uint32_t length = 0;
  for (const DictionaryField* field : GetFromFieldList()) {
    // A database field counts with its native size, any other field with the size of its value.
    // The sum is what Validate and IsKeyCompatible compare with the length of the index keys.
    length += field->IsDatabaseField() ? field->GetNativeSize() : field->GetValueSize();
  }
  return length;
}

uint16_t DictionaryLink::GetFromKeyType() const {
  const DictionaryField* first = GetFromField(0);
  // The first field alone gives the type. Without a first field, or when it is not a database
  // field, the key counts as character.
  return first && first->IsDatabaseField() ? first->GetNativeType() : kCharacterKeyType;
}

uint32_t DictionaryLink::GetToKeyLength() const {
  uint32_t length = 0;
  for (const PhysDbIndex* index : GetToIndexList()) length += index->GetKeyLength();
  return length;
}

bool DictionaryLink::IsKeyCompatible() const {
  const PhysDbIndex* first = GetToIndex(0);
  // Uniqueness is asked of the first index only, while the length is summed over all the indexes
  // of the link.
  return first && first->GetDescription().unique && GetToKeyLength() == GetFromKeyLength();
}

LinkValidation DictionaryLink::Validate(const DictionaryView& view) const {
  using enum CSErrorCode;
  // The first check that fails decides the answer, so the order is also the order of importance. A
  // link without from fields gets the same code as a parallel one.
  if (!HasBothTables()) return Refusal(kLinkTableMissing);
  if (from_table_ == to_table_) return Refusal(kLinkToSameTable);
  if (GetFromFieldCount() == 0 || view.CountParallelLinks(*this) > 1) return Refusal(kLinkDuplicate);
  if (IsSameServerLink()) {
    // Within one server connection the fields and indexes must pair up one to one. For other links
    // it is enough that there is an index at all.
    if (GetFromFieldCount() != GetToIndexCount()) return Refusal(kLinkFieldCountMismatch);
    if (!CanJoinOnServer()) return Refusal(kLinkNeedsIndex);
  } else if (GetToIndexCount() == 0) {
    return Refusal(kLinkIndexMissing);
  }
  if (GetFromKeyLength() == GetToKeyLength()) return {};
  // Different lengths do not make the link invalid: the finding stays valid but carries a code and
  // both lengths, such as 12 and 10, for the message.
  return Finding(true, kLinkKeyLengthMismatch, {GetFromKeyLength(), GetToKeyLength()});
}

std::optional<CString> DictionaryLink::GetFieldListText() const {
  const CString from_key =
      JoinKeyParts(GetFromFieldList(), [](const auto& field) { return field.GetName(); });
  const CString to_key =
      JoinKeyParts(GetToIndexList(), [](const auto& index) { return index.GetKeyExpression(); });
  const CString target =
      LoadFormattedMessage(IsSameServerLink() ? message::kLinkToFields : message::kLinkToIndex);
  return FormatMessageAlloc(GetFromFieldCount() > 1 ? message::kLinkFromFields : message::kLinkFromField,
                            {NameOf(from_table_), from_key, NameOf(to_table_), target, to_key});
}

bool DictionaryLink::IsUsable() {
  // Links of the default view are turned down before anything is opened. For the others the link
  // stays open until both tables have been asked, and is closed on return.
  if (owner_.GetID() == kDefaultViewID) return false;
  const ScopedOpen open(*this);
  return HasMarkedField(GetFromPhysicalTable()) && HasMarkedField(GetToPhysicalTable());
}

}  // namespace dictdriver
