#include "tests/kit/host_records.h"

#include <span>

#include "platform/text.h"

namespace dictdriver::kit {
namespace {

constexpr int32_t kDayNumberOfOleDayZero = 2415018;
constexpr int32_t kAbsent = -1;

template <typename Container>
uint32_t CountOf(const Container& items) {
  return static_cast<uint32_t>(items.size());
}

HostValue CopyValue(const DbValue* value) {
  if (!value || value->kind != DB_VALUE_SCALAR || !value->payload) return {};
  switch (value->type) {
    case DB_TYPE_STRING: return HostValue::Text(ToUtf8(static_cast<const char16_t*>(value->payload)));
    case DB_TYPE_BOOLEAN:
      return HostValue::Scalar(value->type, *static_cast<const uint16_t*>(value->payload));
    case DB_TYPE_UINT32: return HostValue::Scalar(value->type, *static_cast<const uint32_t*>(value->payload));
    default: return {};
  }
}

}  // namespace

HostValue HostValue::Moment(DbValueType type, const platform::CivilTime& time) {
  const int32_t day =
      type == DB_TYPE_TIME ? kAbsent : platform::OleDayFromDate(time.date).value() + kDayNumberOfOleDayZero;
  return Scalar(type, DbDateTime{day, type == DB_TYPE_DATE ? kAbsent : time.SecondsOfDay(), 0});
}

HostValue HostValue::Text(const std::string& text) {
  const auto wide = std::make_shared<CString>(FromUtf8(text));
  return {DB_VALUE_SCALAR, DB_TYPE_STRING, {wide, wide->c_str()}};
}

HostValue HostValue::Range(const HostValue& lower, bool includes_lower, const HostValue& upper,
                           bool includes_upper) {
  return {.kind = DB_VALUE_RANGE,
          .items = {lower, upper},
          .includes_lower = includes_lower,
          .includes_upper = includes_upper};
}

HostProperties CopyProperties(const DbPropertyCollection* collection) {
  HostProperties copies;
  if (!collection) return copies;
  for (const DbProperty* property : std::span(collection->items, collection->count)) {
    copies.push_back(
        {CString(ViewOf(property->name)), CopyValue(property->value), CopyProperties(property->children)});
  }
  return copies;
}

HostProperty* FindProperty(HostProperties& properties, std::u16string_view name) {
  for (HostProperty& property : properties) {
    if (property.name == name) return &property;
    if (HostProperty* child = FindProperty(property.children, name)) return child;
  }
  return nullptr;
}

std::string TextOf(HostProperties properties, std::u16string_view name) {
  const HostProperty* property = FindProperty(properties, name);
  if (!property || property->value.type != DB_TYPE_STRING) return {};
  return ToUtf8(static_cast<const char16_t*>(property->value.scalar.get()));
}

template <typename T>
T* HostRecords::Keep(T value) {
  const auto kept = std::make_shared<T>(std::move(value));
  kept_.push_back(kept);
  return kept.get();
}

template <typename Record, typename Item>
Record** HostRecords::List(const std::vector<Item>& items, Record* (HostRecords::*make)(const Item&)) {
  std::vector<Record*> records;
  records.reserve(items.size());
  for (const Item& item : items) records.push_back((this->*make)(item));
  return Keep(std::move(records))->data();
}

const void* HostRecords::Payload(const HostValue& value) {
  switch (value.kind) {
    case DB_VALUE_FIELD: return Field(value.field);
    case DB_VALUE_ARRAY:
      return Keep(
          DbValueArray{sizeof(DbValueArray), CountOf(value.items), List(value.items, &HostRecords::Value)});
    case DB_VALUE_RANGE:
      return Keep(DbRangeValue{sizeof(DbRangeValue), Value(value.items[0]), value.includes_lower,
                               Value(value.items[1]), value.includes_upper});
    default: return kept_.emplace_back(value.scalar).get();
  }
}

DbValue* HostRecords::Value(const HostValue& value) {
  return Keep(DbValue{sizeof(DbValue), value.kind, value.type, Payload(value)});
}

DbFieldInfo* HostRecords::Field(const std::string& name) {
  const size_t dot = name.find('.');
  const char16_t* table_name = Keep(FromUtf8(name.substr(0, dot)))->c_str();
  const DbTableInfo table{
      .size = sizeof table, .name = table_name, .lookupName = table_name, .kind = DB_TABLE_OF_VIEW};
  return Keep(DbFieldInfo{.size = sizeof(DbFieldInfo),
                          .table = Keep(table),
                          .name = Keep(FromUtf8(name.substr(dot + 1)))->c_str()});
}

DbConditionNode* HostRecords::Condition(const HostCondition& condition) {
  DbConditionNode node{sizeof node, condition.kind, CountOf(condition.children),
                       List(condition.children, &HostRecords::Condition)};
  if (condition.kind == DB_NODE_LEAF) {
    node.condition = Keep(DbFieldCondition{sizeof(DbFieldCondition), Field(condition.field),
                                           condition.comparison, Value(condition.value)});
  }
  return Keep(node);
}

DbQueryDefinition* HostRecords::Query(const HostQuery& query) {
  return Keep(DbQueryDefinition{.size = sizeof(DbQueryDefinition),
                                .fieldCount = CountOf(query.fields),
                                .fields = List(query.fields, &HostRecords::Field),
                                .firstCondition = query.condition ? Condition(*query.condition) : nullptr});
}

DbProperty* HostRecords::Property(const HostProperty& property) {
  return Keep(DbProperty{.size = sizeof(DbProperty),
                         .name = Keep(property.name)->c_str(),
                         .type = property.value.type,
                         .value = Value(property.value),
                         .children = property.children.empty() ? nullptr : Properties(property.children)});
}

DbPropertyCollection* HostRecords::Properties(const HostProperties& properties) {
  return Keep(DbPropertyCollection{sizeof(DbPropertyCollection), CountOf(properties),
                                   List(properties, &HostRecords::Property)});
}

DbLogonInfo* HostRecords::LogonInfo(const HostProperties& properties,
                                    const std::vector<uint8_t>& logon_data) {
  return Keep(DbLogonInfo{sizeof(DbLogonInfo), Properties(properties), Keep(logon_data)->data(),
                          CountOf(logon_data)});
}

}  // namespace dictdriver::kit
