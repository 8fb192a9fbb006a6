#include "driver/rowset/rowset.h"

#include <limits>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "driver/errors/engine_collections.h"
#include "driver/errors/thread_error.h"
#include "driver/rowset/formula_values.h"

namespace dictdriver::driver {
namespace {

using engine::IRecordset;

DbStatus MoveToEnd(IRecordset& recordset, HRESULT (IRecordset::*move)()) {
  bool after_last = false;
  bool before_first = false;
  if (!Attempt(recordset.GetEof(after_last)) || !Attempt(recordset.GetBof(before_first))) return DB_FAILED;
  if (after_last && before_first) return DB_NO_MORE_RECORDS;
  return Attempt((recordset.*move)()) ? DB_OK : DB_FAILED;
}

DbStatus Step(IRecordset& recordset, HRESULT (IRecordset::*move)(), HRESULT (IRecordset::*end_flag)(bool&)) {
  bool past_end = false;
  if (!Attempt((recordset.*move)()) || !Attempt((recordset.*end_flag)(past_end))) return DB_FAILED;
  return past_end ? DB_NO_MORE_RECORDS : DB_OK;
}

// Counted from 1; 0 for a reference that gives none. Hosts need not state the size of this record.
uint32_t PositionOf(const DbColumnRef& column) {
  const bool is_whole = column.size == 0 || HasMember(&column, &DbColumnRef::position);
  return is_whole && column.kind == DB_COLUMN_BY_POSITION ? column.position : 0;
}

DbValueType ColumnType(DbValueType type) {
  const bool known = type == DB_TYPE_NONE || (type <= DB_TYPE_DATE_TIME && type != DB_TYPE_TRANSIENT_STRING);
  return known ? type : DB_TYPE_STRING;
}

Owned<DbFieldInfo> DescribeColumn(const engine::FieldDefinition& definition) {
  Owned<DbFieldInfo> info = NewRecord<DbFieldInfo>();
  SetText(info->name, definition.name);
  if (!definition.description.empty()) SetText(info->description, definition.description);
  info->valueType = ColumnType(definition.type);
  info->valueSize = definition.size;
  info->extra36 = definition.attributes;
  return info;
}

}  // namespace

Rowset::OpenRecordset::~OpenRecordset() {
  try {
    Attempt(recordset_->Close());
  } catch (const std::exception&) {
    // Releasing the recordset ends it just as well.
  }
}

Rowset::Rowset(RefPtr<IRecordset> recordset, const DictionaryView& view, const DbQueryDefinition* query,
               TextView language)
    : recordset_(std::move(recordset)),
      fields_(Obtain(*recordset_, &IRecordset::GetFields)),
      provider_(fields_),
      dictionary_(&view.GetDictionary()),
      view_(view),
      language_(language) {
  for (const DbFieldInfo* field :
       ListMember(query, &DbQueryDefinition::fieldCount, &DbQueryDefinition::fields)) {
    columns_.emplace_back(field);
  }
}

Rowset::~Rowset() = default;

DbStatus Rowset::Move(DbRecordMove move) {
  switch (move) {
    case DB_MOVE_FIRST: return MoveToEnd(*recordset_, &IRecordset::MoveFirst);
    case DB_MOVE_NEXT: return Step(*recordset_, &IRecordset::MoveNext, &IRecordset::GetEof);
    case DB_MOVE_PREVIOUS: return Step(*recordset_, &IRecordset::MovePrevious, &IRecordset::GetBof);
    case DB_MOVE_LAST: return MoveToEnd(*recordset_, &IRecordset::MoveLast);
  }
  return DB_FAILED;
}

uint32_t Rowset::CountRecords() {
  uint32_t count = 0;
  const HRESULT result = recordset_->GetRecordCount(count);
  if (result == E_NOTIMPL) return 0;
  Check(result);
  return count;
}

RecordList<DbFieldInfo> Rowset::FetchFields() {
  RecordList<DbFieldInfo> list;
  for (const RefPtr<engine::IRowField>& column : ItemsOf(*fields_)) {
    list.Add(DescribeColumn(Get(Required(column.get()), &engine::IRowField::GetDefinition)));
  }
  Require(list.size() <= std::numeric_limits<uint16_t>::max());
  return list;
}

DbStatus Rowset::BindField(const DbColumnRef& column, DbFieldBinding& binding, const ErrorReporter& errors) {
  const uint32_t position = PositionOf(column);
  if (position < 1 || position > columns_.size()) return DB_FAILED;
  const HostFieldName& name = columns_[position - 1];
  DictionaryTable* table = view_.FindTableByName(name.table);
  if (!table) return errors.Report(DB_FAILED, message::kTableByNameFailed);

  DictionaryField* field = FindHostField(*table, name.field);
  if (DictionaryFormulaField* formula = AsFormulaField(field)) {
    // Without its column the binding is made all the same, and fails when it is read.
    binding.formula = formula->FindColumn();
    return DB_OK;
  }
  if (field && field->GetPhysicalField())
    binding.engine_field = FindRowField(*fields_, *field->GetPhysicalField());
  return binding.engine_field ? DB_OK : DB_FAILED;
}

DbStatus Rowset::ReadColumnValue(DictionaryFormulaField& formula, VARIANT& value,
                                 const ErrorReporter& errors) {
  if (Failed(formula.Evaluate(provider_)))
    return errors.Explain(DB_FAILED, [&] { return DescribeFailedRun(formula.GetName(), language_); });
  std::optional<Variant> result = ValueToVariant(formula.GetResultBuffer(), formula.GetValueType());
  // Only a currency amount can be out of range.
  if (!result) {
    return errors.Explain(DB_FAILED, [&] {
      return u"In this row the formula \"" + formula.GetName() +
             u"\" gives an amount that a currency cannot hold.";
    });
  }
  value = result->Detach();
  return DB_OK;
}

}  // namespace dictdriver::driver
