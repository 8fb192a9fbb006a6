#include "physdb/schema/parameters/sql_type.h"

namespace dictdriver {
namespace {

using enum PhysDbSqlType;

constexpr SqlTypeTraits kUnknownType{kUnknown, u"UNKNOWN", kUnsupportedValueType};

constexpr SqlTypeTraits kSqlTypes[] = {
    {kBit, u"BIT", DB_TYPE_BOOLEAN, SqlNotation::kInteger},
    {kTinyInt, u"TINYINT", DB_TYPE_NUMBER, SqlNotation::kInteger},
    {kBigInt, u"BIGINT", DB_TYPE_STRING},  // a number would lose digits
    {kLongVarBinary, u"LVARBINARY", kUnsupportedValueType},
    {kVarBinary, u"VARBINARY", kUnsupportedValueType},
    {kBinary, u"BINARY", kUnsupportedValueType},
    {kLongVarChar, u"LVARCHAR", DB_TYPE_STRING},
    {kChar, u"CHAR", DB_TYPE_STRING},
    {kNumeric, u"NUMERIC", DB_TYPE_NUMBER, SqlNotation::kFraction},
    {kDecimal, u"DECIMAL", DB_TYPE_NUMBER, SqlNotation::kFraction},
    {kInteger, u"INTEGER", DB_TYPE_NUMBER, SqlNotation::kInteger},
    {kSmallInt, u"SMALLINT", DB_TYPE_NUMBER, SqlNotation::kInteger},
    {kFloat, u"FLOAT", DB_TYPE_NUMBER, SqlNotation::kFraction},
    {kReal, u"REAL", DB_TYPE_NUMBER, SqlNotation::kFraction},
    {kDouble, u"DOUBLE", DB_TYPE_NUMBER, SqlNotation::kFraction},
    {kDate, u"DATE", DB_TYPE_DATE},
    {kTime, u"TIME", DB_TYPE_TIME},
    {kTimestamp, u"TIMESTAMP", DB_TYPE_DATE_TIME},
    {kVarChar, u"VARCHAR", DB_TYPE_STRING},
};

}  // namespace

const SqlTypeTraits& TraitsOf(PhysDbSqlType type) {
  for (const SqlTypeTraits& traits : kSqlTypes) {
    if (traits.type == type) return traits;
  }
  return kUnknownType;
}

}  // namespace dictdriver
