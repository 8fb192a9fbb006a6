// What the records that the driver hands out consist of.
#pragma once

#include "dictdriver/catalogue.h"
#include "dictdriver/logon.h"
#include "driver/records/record.h"

namespace dictdriver::driver {

// What its payload is depends on its kind; see values/value.cpp.
template <>
struct Layout<DbValue> {
  static void SetDefaults(DbValue& value) { value.type = DB_TYPE_NONE; }
  static void Describe(RecordCopier<DbValue>& parts);
  static void Describe(RecordDestroyer<DbValue>& parts) noexcept;
};

template <>
struct Layout<DbRangeValue> {
  using R = DbRangeValue;
  static void SetDefaults(R& range) {
    range.lower = NewRecord<DbValue>().release();
    range.upper = NewRecord<DbValue>().release();
  }
  static void Describe(auto& parts) {
    parts.Own(&R::lower, &R::upper);
    parts.Plain(&R::includesLower, &R::includesUpper);
  }
};

template <>
struct Layout<DbValueArray> {
  static void Describe(auto& parts) { parts.List(&DbValueArray::count, &DbValueArray::items); }
};

template <>
struct Layout<DbParameterInfo> {
  using R = DbParameterInfo;
  static void SetDefaults(R& parameter) { parameter.valueType = DB_TYPE_NONE; }
  static void Describe(auto& parts) {
    parts.Own(&R::text1, &R::text2, &R::defaultValue);
    parts.Plain(&R::value12, &R::valueType, &R::value20, &R::value24, &R::value28, &R::flag32, &R::flag34,
                &R::flag36);
    parts.Tail(&R::tailFlags);
  }
};

template <>
struct Layout<DbProperty> {
  using R = DbProperty;
  static void SetDefaults(R& property) {
    property.type = DB_TYPE_NONE;
    property.value = NewRecord<DbValue>().release();
  }
  static void Describe(auto& parts) {
    parts.Own(&R::name, &R::alias, &R::description, &R::value, &R::children);
    parts.Plain(&R::type, &R::flags);
  }
};

template <>
struct Layout<DbPropertyCollection> {
  static void Describe(auto& parts) {
    parts.List(&DbPropertyCollection::count, &DbPropertyCollection::items);
  }
};

template <>
struct Layout<DbLogonInfo> {
  using R = DbLogonInfo;
  static void SetDefaults(R& info) {
    info.properties = NewRecord<DbPropertyCollection>().release();
    info.ownsLogonData = true;
  }
  static void Describe(auto& parts) {
    parts.Own(&R::properties);
    parts.Data(&R::logonData, &R::logonDataLength, &R::ownsLogonData);
  }
};

template <>
struct Layout<DbTableInfo> {
  using R = DbTableInfo;
  static void SetDefaults(R& table) {
    table.kind = DB_TABLE_PLAIN;
    table.ownsExtraData = true;
  }
  static void Describe(auto& parts) {
    parts.Own(&R::name, &R::description, &R::lookupName, &R::secondaryName, &R::optionalText1,
              &R::optionalText2);
    parts.Plain(&R::kind, &R::flagA, &R::flagB, &R::optionalFlag);
    parts.List(&R::extraCount, &R::extraTexts);
    parts.Data(&R::extraData, &R::extraDataLength, &R::ownsExtraData);
  }
};

template <>
struct Layout<DbFieldInfo> {
  using R = DbFieldInfo;
  static void SetDefaults(R& field) {
    field.fieldKind = DB_FIELD_DATABASE;
    field.valueType = DB_TYPE_NONE;
  }
  static void Describe(auto& parts) {
    parts.Own(&R::name, &R::formulaText, &R::description);
    parts.Plain(&R::table, &R::fieldKind, &R::reserved20, &R::valueType, &R::valueSize, &R::extra36,
                &R::extra40);
  }
};

template <>
struct Layout<DbLinkInfo> {
  using R = DbLinkInfo;
  static void Describe(auto& parts) {
    parts.Own(&R::firstTable, &R::secondTable);
    parts.List(&R::fieldCount, &R::firstFields);
    parts.List(&R::fieldCount, &R::secondFields);
  }
};

template <>
struct Layout<DbForeignKeyInfo> {
  using R = DbForeignKeyInfo;
  static constexpr uint32_t kDefaultValue16 = 1;
  static constexpr uint32_t kDefaultValue20 = 4;
  static void SetDefaults(R& key) {
    key.link = NewRecord<DbLinkInfo>().release();
    key.value16 = kDefaultValue16;
    key.value20 = kDefaultValue20;
  }
  static void Describe(auto& parts) {
    parts.Own(&R::firstTable, &R::secondTable, &R::link);
    parts.Plain(&R::value16, &R::value20);
  }
};

}  // namespace dictdriver::driver
