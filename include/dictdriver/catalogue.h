/* The tables and fields of an open dictionary. */
#ifndef DICTDRIVER_CATALOGUE_H
#define DICTDRIVER_CATALOGUE_H

#include "dictdriver/logon.h"

DB_BEGIN_C

/* clang-format off */
DB_ENUM(DbTableKind, uint32_t) {
  DB_TABLE_PLAIN = 1,
  DB_TABLE_OF_VIEW = 2 /* every table of a dictionary */
};

DB_ENUM(DbFieldKind, uint32_t) {
  DB_FIELD_DATABASE = 1,
  DB_FIELD_FORMULA = 2 /* computed by the driver for each row */
};
/* clang-format on */

/* Members without a comment belong to the host. The driver does not read them, and hands out 0. */
typedef struct DbTableInfo {
  uint32_t size;
  const char16_t* name;        /* how DbFetchTableFields finds the table */
  const char16_t* description; /* its help text, or null */
  const char16_t* lookupName;  /* how a query finds it; the same as the name */
  uint32_t extraCount;
  const char16_t** extraTexts;
  DbTableKind kind;              /* DB_TABLE_OF_VIEW */
  const char16_t* secondaryName; /* the same as the name */
  uint16_t flagA;
  uint16_t flagB; /* 1 */
  const char16_t* optionalText1;
  uint16_t optionalFlag;
  const char16_t* optionalText2;
  const uint8_t* extraData;
  uint32_t extraDataLength;
  uint16_t ownsExtraData; /* 1 */
} DbTableInfo;
DB_ASSERT_SIZE_32(DbTableInfo, 60);

/* A field of a table, or a column of a rowset. */
typedef struct DbFieldInfo {
  uint32_t size;
  const DbTableInfo* table; /* not owned: the record passed to DbFetchTableFields; null for a column */
  DbFieldKind fieldKind;
  const char16_t* name;
  const char16_t* formulaText; /* null for a database field */
  uint32_t reserved20;
  const char16_t* description; /* its help text, or null */
  DbValueType valueType;
  uint32_t valueSize; /* in bytes; two for each character of a DB_TYPE_STRING */
  uint32_t extra36;   /* for a column, an attribute that the query engine supplies */
  uint32_t extra40;
} DbFieldInfo;
DB_ASSERT_SIZE_32(DbFieldInfo, 44);

typedef struct DbLinkInfo {
  uint32_t size;
  const char16_t* firstTable;
  const char16_t* secondTable;
  uint32_t fieldCount; /* of each of the two lists */
  const char16_t** firstFields;
  const char16_t** secondFields;
} DbLinkInfo;
DB_ASSERT_SIZE_32(DbLinkInfo, 24);

typedef struct DbForeignKeyInfo {
  uint32_t size;
  const char16_t* firstTable;
  const char16_t* secondTable;
  DbLinkInfo* link;
  uint32_t value16; /* 512 */
  uint32_t value20; /* 4 */
} DbForeignKeyInfo;
DB_ASSERT_SIZE_32(DbForeignKeyInfo, 24);

/* All tables, in the dictionary's order. DB_FAILED when there is none. */
DB_EXPORT DbStatus DbFetchTableList(LogonHandle* handle, uintptr_t reserved1, uintptr_t reserved2,
                                    uintptr_t reserved3, DbTableInfo*** tables, uint32_t* count,
                                    DbErrorInfo** error);
/* Unlike the other lists, this one takes its count by address. */
DB_EXPORT DbStatus DbFreeTableList(const uint32_t* count, DbTableInfo** tables);

/* The table of exactly that name, letter case counting. DB_FAILED when there is none. */
DB_EXPORT DbStatus DbFetchTableInfo(LogonHandle* handle, const char16_t* tableName, DbTableInfo** info,
                                    DbErrorInfo** error);
DB_EXPORT DbStatus DbFreeTableInfo(DbTableInfo* info);

/* The fields of a table, in its order. They point to `table`, which must live as long as they are used.
 * DB_FAILED when the table is unknown, has no fields, or has a formula that does not compile. */
DB_EXPORT DbStatus DbFetchTableFields(LogonHandle* handle, const DbTableInfo* table, uintptr_t reserved1,
                                      uintptr_t reserved2, uintptr_t reserved3, uint32_t* count,
                                      DbFieldInfo*** fields, DbErrorInfo** error);
DB_EXPORT DbStatus DbFreeFieldList(uint32_t count, DbFieldInfo** fields);

/* The dictionary joins its tables itself. So that a host takes any two as related, the answer is always one
 * key without fields, whose link names the tables in the opposite order. One of the two may be null. */
DB_EXPORT DbStatus DbGetForeignKeyInfo(LogonHandle* handle, const DbTableInfo* firstTable,
                                       const DbTableInfo* secondTable, uint32_t* count,
                                       DbForeignKeyInfo*** keys, uintptr_t reserved);
DB_EXPORT DbStatus DbFreeForeignKeyInfoList(uint32_t count, DbForeignKeyInfo** keys);

/* A dictionary has no table qualifiers: `*count` becomes 0 and `*qualifiers` null. */
DB_EXPORT DbStatus DbFetchTableQualifiers(uintptr_t reserved1, uintptr_t reserved2, uintptr_t reserved3,
                                          uint32_t* count, void** qualifiers, uintptr_t reserved4);
DB_EXPORT DbStatus DbFreeTableQualifiers(uintptr_t reserved1, uintptr_t reserved2);

/* Nor has it table parameters: these do nothing and answer DB_OK. */
DB_EXPORT DbStatus DbFetchTableParameters(uintptr_t reserved1, uintptr_t reserved2, uintptr_t reserved3,
                                          uintptr_t reserved4, uintptr_t reserved5);
DB_EXPORT DbStatus DbFreeParametersList(uintptr_t reserved1, uintptr_t reserved2);

DB_END_C

#endif
