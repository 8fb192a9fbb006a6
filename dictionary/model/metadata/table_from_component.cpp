// A table and its fields, as the metadata component supplies them.
#include <utility>

#include "dictionary/model/database_field.h"
#include "dictionary/model/dictionary.h"
#include "dictionary/model/metadata/component_calls.h"
#include "platform/variant.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

// Both answer null for a field that cannot be loaded.
std::unique_ptr<DictionaryField> LoadDatabaseField(DictionaryTable& table, MetadataField& source) {
  auto field = std::make_unique<DictionaryDatabaseField>(table, kNewID);
  return field->LoadPropertiesFromComponent(source) ? std::move(field) : nullptr;
}

std::unique_ptr<DictionaryField> LoadAnyField(DictionaryTable& table, MetadataField& source) {
  // The outer optional tells whether the call succeeded, the pointer inside whether there is a
  // formula. A null pointer is thus a valid answer and means a database field.
  const std::optional<RefPtr<Component>> formula = Ask(source, &MetadataField::GetFormula);
  if (!formula) return nullptr;
  std::unique_ptr<DictionaryField> field;
  if (*formula) {
    field = std::make_unique<DictionaryFormulaField>(table, kNewID);
  } else {
    field = std::make_unique<DictionaryDatabaseField>(table, kNewID);
  }
  return field->LoadFromComponent(source) ? std::move(field) : nullptr;
}

}  // namespace

// The count is passed in because the two callers ask for different ones: all fields, or database
// fields only. A count that could not be had arrives without a value and fails the load before any
// member changes.
bool DictionaryTable::LoadPropertiesFromComponent(const RefPtr<MetadataTable>& source,
                                                  std::optional<uint16_t> field_count) {
  const std::optional<CString> name = Ask(*source, &MetadataTable::GetName);
  const std::optional<CString> help_text = Ask(*source, &MetadataTable::GetHelpText);
  if (!name || !help_text || !field_count) return false;
  name_ = *name;
  help_text_.SetText(*help_text);
  declared_field_count_ = *field_count;
  component_ = source;
  return true;
}

bool DictionaryTable::LoadFromComponent(const RefPtr<MetadataTable>& source) {
  return LoadPropertiesFromComponent(source, Ask(*source, &MetadataTable::GetFieldCount));
}

bool DictionaryTable::LoadFromComponentAndBind(const RefPtr<MetadataTable>& source) {
  if (!LoadPropertiesFromComponent(source, Ask(*source, &MetadataTable::GetDatabaseFieldCount))) return false;
  // The name must be set first, as the search uses it. Finding no table is no failure here, but
  // the result later decides how LoadFieldsFromComponent reads the fields.
  physical_table_ = GetDictionary().GetPhysicalTableList().FindTableByName(name_);
  return true;
}

bool DictionaryTable::LoadFieldsFromComponent() {
  // Both choices hang on the same condition and belong together. A table bound to a physical one
  // takes only database fields and skips their user type; any other table takes all its fields,
  // formulas included.
  const auto get_fields = physical_table_ ? &MetadataTable::GetDatabaseFields : &MetadataTable::GetFields;
  const auto load_field = physical_table_ ? LoadDatabaseField : LoadAnyField;
  return ForEachItem(AskForObject(*component_, get_fields), [&](const RefPtr<MetadataField>& item) {
    std::unique_ptr<DictionaryField> field = load_field(*this, *item);
    if (!field) return false;
    // Fields are added as they load, so a failure further on leaves the earlier ones in the list.
    fields_.Add(std::move(field));
    return true;
  });
}

// Adds the user type to what LoadPropertiesFromComponent does. LoadDatabaseField calls that method
// directly, so fields loaded that way need no user type from the component.
bool DictionaryDatabaseField::LoadFromComponent(MetadataField& source) {
  const std::optional<CString> user_type = Ask(source, &MetadataField::GetUserType);
  if (!user_type) return false;
  SetUserType(static_cast<uint16_t>(ParseIntText(*user_type)));
  return LoadPropertiesFromComponent(source);
}

bool DictionaryDatabaseField::LoadPropertiesFromComponent(MetadataField& source) {
  const std::optional<CString> name = Ask(source, &MetadataField::GetName);
  const std::optional<CString> help_text = Ask(source, &MetadataField::GetHelpText);
  const std::optional<CString> source_name = Ask(source, &MetadataField::GetSourceName);
  Variant table_name;
  if (!name || !help_text || !source_name ||
      Failed(source.GetProperty(kMetadataTableProperty, &table_name)) || table_name.vt != VT_BSTR) {
    return false;
  }
  SetName(*name);
  SetHelpText(*help_text);
  const FormulaFieldManager& manager = GetTable()->GetOwner().GetFormulaFieldManager();
  // The field is tied to a physical field by table name and source name, not by its own name,
  // which may differ. The name and help text are already set by then, so they remain even when the
  // binding fails.
  return Bind(manager.FindPhysicalFieldByName(BstrView(table_name.bstrVal), *source_name));
}

}  // namespace dictdriver
