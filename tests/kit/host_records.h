// What a host sends to the driver, as plain values, and the records that are made of them. Texts are UTF-8,
// and a field is named "Table.Field".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dictdriver/dictdriver.h"
#include "platform/civil_time.h"

namespace dictdriver::kit {

// By default, no value.
struct HostValue {
  static HostValue Integer(int32_t value) { return Scalar(DB_TYPE_INT32, value); }
  static HostValue Number(double value) { return Scalar(DB_TYPE_NUMBER, value); }
  static HostValue Currency(int64_t ten_thousandths) { return Scalar(DB_TYPE_CURRENCY, ten_thousandths); }
  static HostValue Boolean(bool value) { return Scalar(DB_TYPE_BOOLEAN, uint16_t{value}); }
  static HostValue Moment(DbValueType type, const platform::CivilTime& time);
  static HostValue Text(const std::string& text);
  static HostValue Field(const std::string& name) { return {.kind = DB_VALUE_FIELD, .field = name}; }
  static HostValue List(std::vector<HostValue> items) {
    return {.kind = DB_VALUE_ARRAY, .items = std::move(items)};
  }
  static HostValue Range(const HostValue& lower, bool includes_lower, const HostValue& upper,
                         bool includes_upper);

  template <typename T>
  static HostValue Scalar(DbValueType type, T value) {
    return {DB_VALUE_SCALAR, type, std::make_shared<T>(value)};
  }

  DbValueKind kind = DB_VALUE_NONE;
  DbValueType type = DB_TYPE_NONE;
  std::shared_ptr<const void> scalar;
  std::string field;
  std::vector<HostValue> items;  // of a list; of a range, its two bounds
  bool includes_lower = false;
  bool includes_upper = false;
};

struct HostCondition {
  static HostCondition Leaf(const std::string& field, DbComparison comparison, const HostValue& value) {
    return {DB_NODE_LEAF, {}, field, comparison, value};
  }
  static HostCondition All(std::vector<HostCondition> children) { return {DB_NODE_AND, std::move(children)}; }
  static HostCondition Any(std::vector<HostCondition> children) { return {DB_NODE_OR, std::move(children)}; }

  DbNodeKind kind = DB_NODE_AND;
  std::vector<HostCondition> children;
  std::string field;
  DbComparison comparison = DB_COMPARE_EQUAL;
  HostValue value;
};

struct HostQuery {
  std::vector<std::string> fields;
  std::optional<HostCondition> condition;
};

struct HostProperty {
  std::u16string name;
  HostValue value;
  std::vector<HostProperty> children;
};

using HostProperties = std::vector<HostProperty>;

// The scalar texts, truth values and numbers of a collection that the driver handed out, copied.
HostProperties CopyProperties(const DbPropertyCollection* collection);

// Searches children too. Null when there is no such property.
HostProperty* FindProperty(HostProperties& properties, std::u16string_view name);

// Empty when there is no such property, or it holds no text.
std::string TextOf(HostProperties properties, std::u16string_view name);

// Makes records, which live as long as it does. A test may spoil them before it sends them.
class HostRecords {
 public:
  DbValue* Value(const HostValue& value);
  DbFieldInfo* Field(const std::string& name);
  DbConditionNode* Condition(const HostCondition& condition);
  DbQueryDefinition* Query(const HostQuery& query);
  DbPropertyCollection* Properties(const HostProperties& properties);
  DbLogonInfo* LogonInfo(const HostProperties& properties, const std::vector<uint8_t>& logon_data = {});

 private:
  template <typename T>
  T* Keep(T value);

  template <typename Record, typename Item>
  Record** List(const std::vector<Item>& items, Record* (HostRecords::*make)(const Item&));

  const void* Payload(const HostValue& value);
  DbProperty* Property(const HostProperty& property);

  std::vector<std::shared_ptr<const void>> kept_;
};

}  // namespace dictdriver::kit
