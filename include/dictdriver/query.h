/* Describing a query. The host makes, owns and frees all of these records. */
#ifndef DICTDRIVER_QUERY_H
#define DICTDRIVER_QUERY_H

#include "dictdriver/catalogue.h"
#include "dictdriver/query_codes.h"

DB_BEGIN_C

/* Wherever a query names a field, the driver reads its `name` and the `lookupName` of its `table`, so the
 * records of DbFetchTableFields serve as they are. A name that ends in "(1)" to "(9)" and is not found is
 * tried again without that ending. */
typedef struct DbFieldCondition {
  uint32_t size;
  DbFieldInfo* field; /* a database field */
  DbComparison comparison;
  DbValue* value; /* a scalar, a range, an array of them, or another database field */
} DbFieldCondition;
DB_ASSERT_SIZE_32(DbFieldCondition, 16);

typedef struct DbConditionNode {
  uint32_t size;
  DbNodeKind nodeKind;
  uint32_t childCount; /* of a node that combines others */
  struct DbConditionNode** children;
  DbFieldCondition* condition; /* of a leaf */
} DbConditionNode;
DB_ASSERT_SIZE_32(DbConditionNode, 20);

typedef struct DbFlaggedFieldReference {
  uint32_t size;
  DbFieldInfo* field;
  uint32_t flag;
} DbFlaggedFieldReference;
DB_ASSERT_SIZE_32(DbFlaggedFieldReference, 12);

typedef struct DbFieldReference {
  uint32_t size;
  DbFieldInfo* field;
} DbFieldReference;
DB_ASSERT_SIZE_32(DbFieldReference, 8);

/* The driver reads only the members with a comment; the tables and their joins follow from the dictionary. */
typedef struct DbQueryDefinition {
  uint32_t size;
  uint32_t tableCount;
  DbTableInfo** tables;
  uint32_t fieldCount;  /* at least 1 */
  DbFieldInfo** fields; /* the columns of the result */
  void* linkTree;
  /* Null for all rows. A condition that the data sources cannot test, such as one on a formula field, is
   * dropped whole and without notice: a host that sends one must test the rows itself. */
  DbConditionNode* firstCondition;
  DbConditionNode* secondCondition;
  uint32_t flaggedFieldCount;
  DbFlaggedFieldReference** flaggedFields;
  uint32_t plainFieldCount;
  DbFieldReference** plainFields;
  uint32_t parameterCount;
  DbParameterInfo** parameters;
  DbValue** parameterValues;
  uint16_t flag60;
} DbQueryDefinition;
DB_ASSERT_SIZE_32(DbQueryDefinition, 64);

/* Prepares the query that the handle's DbExecuteQuery will run. After a failure there is none. */
DB_EXPORT DbStatus DbBuildCommand(LogonHandle* handle, const DbQueryDefinition* query, uintptr_t reserved1,
                                  uintptr_t reserved2, uintptr_t reserved3, DbErrorInfo** error);

DB_END_C

#endif
