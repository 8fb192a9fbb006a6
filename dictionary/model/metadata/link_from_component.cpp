// A link and its keys, as the metadata component supplies them.
#include "dictionary/model/dictionary.h"
#include "dictionary/model/metadata/component_calls.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

std::optional<CString> TableNameOf(const RefPtr<MetadataLinkSide>& side) {
  return side ? Ask(*side, &MetadataLinkSide::GetTableName) : std::nullopt;
}

uint16_t CodeOf(const std::optional<CString>& text) {
  // A code that cannot be had becomes 0 and does not fail the link, unlike the names and counts.
  return text ? static_cast<uint16_t>(ParseIntText(*text)) : 0;
}

// What `resolve` makes of the first `count` names of one side; nothing when one of them names nothing.
template <typename Part, typename Resolve>
std::optional<std::vector<Part*>> LoadKeyParts(const RefPtr<MetadataLinkSide>& side, size_t count,
                                               Resolve resolve) {
  const RefPtr<MetadataNames> names = side ? AskForObject(*side, &MetadataLinkSide::GetKeyNames) : nullptr;
  if (!names) return std::nullopt;
  std::vector<Part*> parts;
  // The number of parts found so far is also the position of the next name: a count of 2 asks for
  // items 0 and 1 and no more. A count of 0 gives an empty list, which is a success and differs
  // from no value.
  while (parts.size() < count) {
    CString name;
    if (Failed(names->GetItem(static_cast<int32_t>(parts.size()), name))) return std::nullopt;
    parts.push_back(resolve(name));
    if (!parts.back()) return std::nullopt;
  }
  return parts;
}

}  // namespace

bool DictionaryLink::LoadFromComponent(const RefPtr<MetadataLink>& source) {
  const std::optional<CString> help_text = Ask(*source, &MetadataLink::GetHelpText);
  const std::optional<CString> from_name = TableNameOf(AskForObject(*source, &MetadataLink::GetFromSide));
  const std::optional<CString> to_name = TableNameOf(AskForObject(*source, &MetadataLink::GetToSide));
  const LinkCodes codes{CodeOf(Ask(*source, &MetadataLink::GetLookupType)),
                        Ask(*source, &MetadataLink::GetPartMatch).value_or(0),
                        CodeOf(Ask(*source, &MetadataLink::GetJoinType))};
  const std::optional<uint16_t> field_count = Ask(*source, &MetadataLink::GetFromFieldCount);
  const std::optional<uint16_t> index_count = Ask(*source, &MetadataLink::GetToIndexCount);
  // Everything that can fail is asked for first, so a failed load changes no member of the link.
  if (!help_text || !from_name || !to_name || !field_count || !index_count) return false;

  DictionaryViewBinding& binding = owner_.GetDictionary().GetViewBinding();
  from_table_ = binding.GetView().FindTableByName(*from_name);
  // A from table that is not found by name is taken to be the table of formulas. A to table that
  // is not found simply stays null, and the load still succeeds.
  if (!from_table_) from_table_ = &binding.GetFormulaFieldManager().GetFormulasTable();
  to_table_ = binding.GetView().FindTableByName(*to_name);
  help_text_ = *help_text;
  codes_ = codes;
  from_fields_.declared_count = *field_count;
  to_indexes_.declared_count = *index_count;
  // The keys are not resolved here. The component and the two declared counts are kept so that
  // LoadFromFieldsFromComponent and LoadToIndexesFromComponent can do it later; neither may run
  // before this has been set.
  component_ = source;
  return true;
}

std::optional<DictionaryLink::FieldList> DictionaryLink::LoadFromFieldsFromComponent() const {
  // Fields are looked up in the from table chosen by LoadFromComponent, so for a link from
  // formulas the names are those of formulas.
  return LoadKeyParts<DictionaryField>(AskForObject(*component_, &MetadataLink::GetFromSide),
                                       from_fields_.declared_count,
                                       [&](TextView name) { return from_table_->FindFieldByName(name); });
}

std::optional<DictionaryLink::IndexList> DictionaryLink::LoadToIndexesFromComponent() const {
  const PhysDbTable* target = GetToPhysicalTable();
  return LoadKeyParts<PhysDbIndex>(
      AskForObject(*component_, &MetadataLink::GetToSide), to_indexes_.declared_count,
      [&](TextView key_fields) { return target ? target->FindIndexByKeyFields(key_fields) : nullptr; });
}

}  // namespace dictdriver
