#include "driver/rowset/value_provider.h"

#include "dictionary/model/field.h"
#include "driver/errors/engine_collections.h"
#include "driver/rowset/formula_values.h"
#include "physdb/schema/field.h"
#include "tolib/error_chain.h"

namespace dictdriver::driver {
namespace {

using engine::IRowField;

RefPtr<IRowField> FindByBareName(engine::IRowFields& fields, TextView name) {
  for (const RefPtr<IRowField>& column : ItemsOf(fields)) {
    if (EqualsIgnoringAsciiCase(Get(Required(column.get()), &IRowField::GetDefinition).name, name))
      return column;
  }
  return nullptr;
}

}  // namespace

RefPtr<IRowField> FindRowField(engine::IRowFields& fields, const PhysDbField& field) {
  for (const CString& name : {field.GetQualifiedName(), field.GetEngineQualifiedName()}) {
    RefPtr<IRowField> column;
    if (Attempt(fields.FindItem(name, column)) && column) return column;
  }
  return nullptr;
}

CSErrorCode DSRecordsetValueProvider::GetFieldValue(const DictionaryField& field, FLHostData& value) {
  auto known = values_.find(&field);
  if (known == values_.end()) [[unlikely]] {
    if (const CSErrorCode code = AddField(field); Failed(code)) return code;
    known = values_.find(&field);
  }
  DSFieldDataValue& data = known->second;
  if (!data.column) return CSErrorCode::kOk;

  data.latest = {};
  if (!Attempt(data.column->GetValue(&data.latest))) return CSErrorCode::kGeneralFailure;
  const std::optional<FLHostData> converted = VariantToValue(data.latest, data.type, data.size);
  if (!converted) return SetError(CSErrorCode::kFieldValueUnavailable, CSErrorCode::kGeneralFailure);
  value = *converted;
  return CSErrorCode::kOk;
}

CSErrorCode DSRecordsetValueProvider::AddField(const DictionaryField& field) {
  const PhysDbField* physical = field.GetPhysicalField();
  if (!field.IsDatabaseField() || !physical) return SetError(CSErrorCode::kFieldValueUnavailable);
  const DbStatus status = StatusOf([&] {
    RefPtr<IRowField> column = FindRowField(*fields_, *physical);
    if (!column) column = FindByBareName(*fields_, physical->GetName());
    values_.emplace(&field, DSFieldDataValue{std::move(column), field.GetValueType(), field.GetValueSize()});
  });
  return status == DB_OK ? CSErrorCode::kOk : CSErrorCode::kGeneralFailure;
}

}  // namespace dictdriver::driver
