#include "driver/values/value.h"

#include <utility>

#include "driver/values/conversion.h"

namespace dictdriver::driver {
namespace {

template <typename Record>
const void* CopyNested(const DbValue* value, Depth depth) {
  const Record* record = PayloadOf<Record>(value);
  return record ? CopyRecord(record, depth.Deeper()).release() : nullptr;
}

const void* CopyPayload(const DbValue* value, Depth depth) {
  switch (Member(value, &DbValue::kind)) {
    case DB_VALUE_SCALAR: return CopyDriverValue(ScalarOf(value)).Release().data;
    case DB_VALUE_RANGE: return CopyNested<DbRangeValue>(value, depth);
    case DB_VALUE_ARRAY: return CopyNested<DbValueArray>(value, depth);
    case DB_VALUE_FIELD: return CopyNested<DbFieldInfo>(value, depth);
    case DB_VALUE_PARAMETER: return CopyNested<DbParameterInfo>(value, depth);
    default: return nullptr;
  }
}

template <typename Record>
Record* OwnedPayload(const DbValue& value) {
  return const_cast<Record*>(static_cast<const Record*>(value.payload));
}

// A copy has a value wherever its source left one out.
void FillGaps(DbValue& value, const DbValue* source) {
  if (KindOf(&value) == DB_VALUE_ARRAY) {
    DbValueArray& array = *OwnedPayload<DbValueArray>(value);
    for (DbValue*& item : std::span(array.items, array.count)) {
      if (!item) item = NewRecord<DbValue>().release();
    }
  } else if (KindOf(&value) == DB_VALUE_RANGE) {
    for (const auto bound : {&DbRangeValue::lower, &DbRangeValue::upper}) {
      if (Member(PayloadOf<DbRangeValue>(source), bound)) continue;
      (OwnedPayload<DbRangeValue>(value)->*bound)->type = value.type;
    }
  }
}

}  // namespace

void Layout<DbValue>::Describe(RecordCopier<DbValue>& parts) {
  Assign(parts.target(), parts.source(), parts.depth());
}

void Layout<DbValue>::Describe(RecordDestroyer<DbValue>& parts) noexcept { Clear(parts.target()); }

DbValueKind KindOf(const DbValue* value) {
  return Member(value, &DbValue::payload) ? value->kind : DB_VALUE_NONE;
}

ScalarView ScalarOf(const DbValue* value) {
  return KindOf(value) == DB_VALUE_SCALAR ? ScalarView{value->type, value->payload} : ScalarView{};
}

bool AsBool(const DbValue* value, bool fallback) {
  return ConvertToInteger(ScalarOf(value), DB_TYPE_BOOLEAN).value_or(fallback) != 0;
}

int32_t AsInt32(const DbValue* value, int32_t fallback) {
  return static_cast<int32_t>(ConvertToInteger(ScalarOf(value), DB_TYPE_INT32).value_or(fallback));
}

CString ToString(const DbValue* value) {
  const ScalarView scalar = ScalarOf(value);
  if (IsTextType(scalar.type)) return CString(scalar.Text());
  return FormatDriverValueAsText(scalar).value_or(CString()).substr(0, kMaxConvertedTextLength);
}

void Clear(DbValue& value) noexcept {
  switch (value.kind) {
    case DB_VALUE_NONE: break;
    case DB_VALUE_SCALAR: ReleaseDriverValue({value.type, value.payload}); break;
    case DB_VALUE_RANGE: DestroyRecord(OwnedPayload<DbRangeValue>(value)); break;
    case DB_VALUE_ARRAY: DestroyRecord(OwnedPayload<DbValueArray>(value)); break;
    case DB_VALUE_FIELD: DestroyRecord(OwnedPayload<DbFieldInfo>(value)); break;
    case DB_VALUE_PARAMETER: DestroyRecord(OwnedPayload<DbParameterInfo>(value)); break;
  }
  value.kind = DB_VALUE_NONE;
  value.payload = nullptr;
}

void SetScalar(DbValue& value, Scalar scalar) noexcept {
  Clear(value);
  const ScalarView taken = scalar.Release();
  value.kind = taken.data ? DB_VALUE_SCALAR : DB_VALUE_NONE;
  value.type = taken.type;
  value.payload = taken.data;
}

void SetArray(DbValue& value, DbValueType item_type, Owned<DbValueArray> array) noexcept {
  Clear(value);
  value.kind = DB_VALUE_ARRAY;
  value.type = item_type;
  value.payload = array.release();
}

DbStatus Assign(DbValue& value, const DbValue* other, Depth depth) {
  if (&value == other) return DB_OK;
  Clear(value);
  if (!HasMember(other, &DbValue::type)) return DB_OK;
  value.type = other->type;
  if (other->kind > DB_VALUE_PARAMETER) return DB_FAILED;
  value.payload = CopyPayload(other, depth);
  value.kind = other->kind;
  FillGaps(value, other);
  return DB_OK;
}

Owned<DbValue> NewValue(ScalarView scalar) {
  Owned<DbValue> value = NewRecord<DbValue>();
  SetScalar(*value, CopyDriverValue(scalar));
  return value;
}

}  // namespace dictdriver::driver
