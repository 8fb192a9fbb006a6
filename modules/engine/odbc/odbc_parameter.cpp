/*
 * Converts a Literal into the C type, SQL type, size and buffer that SQLBindParameter asks for.
 * The constructor visits the literal, and the Set overload for its alternative fills format_ and
 * value_ together, so the two agree. Bind then gives the driver pointers into this object, which
 * are read when the statement is executed and not during the call.
 */
#include "modules/engine/odbc/odbc_parameter.h"

#include <algorithm>
#include <charconv>

#include "modules/engine/overloaded.h"

namespace dictdriver::engine {
namespace {

// The lengths of "2024-02-28", "13:05:00" and "2024-02-28 13:05:00.000".
constexpr SQLULEN kDateSize = 10;
constexpr SQLULEN kTimeSize = 8;
constexpr SQLULEN kTimestampSize = 23;
constexpr SQLSMALLINT kMillisecondDigits = 3;
constexpr SQLUINTEGER kNanosecondsPerMillisecond = 1'000'000;

// Every server's decimal type holds this many.
constexpr size_t kLongestDecimal = 28;

}  // namespace

OdbcParameter::OdbcParameter(const Literal& value) {
  std::visit([this](const auto& alternative) { Set(alternative); }, value);
}

void OdbcParameter::Bind(const OdbcHandle& statement, SQLUSMALLINT position) {
  // A text is located by its characters and measured in bytes, so "9.5" gives a length_ of 6. The
  // other alternatives have a fixed size, for which ODBC ignores the length, and length_ stays 0.
  const Overloaded locate{
      [this](CString& text) -> SQLPOINTER {
        length_ = static_cast<SQLLEN>(text.size() * sizeof(char16_t));
        return text.data();
      },
      [](auto& fixed) -> SQLPOINTER { return &fixed; },
  };
  SQLPOINTER data = std::visit(locate, value_);
  // length_ goes in twice: by value as the size of the buffer, and by address as the length that
  // is read at execution.
  statement.Check(SQLBindParameter(statement.get(), position, SQL_PARAM_INPUT, format_.c_type,
                                   format_.sql_type, format_.size, format_.fraction_digits, data, length_,
                                   &length_));
}

void OdbcParameter::Set(bool truth) {
  format_ = {SQL_C_BIT, SQL_BIT};
  value_ = static_cast<SQLCHAR>(truth);
}

void OdbcParameter::Set(int64_t integer) {
  format_ = {SQL_C_SBIGINT, SQL_BIGINT};
  value_ = integer;
}

// As the decimal that reads back as the same double, so that 0.1 also finds 0.1 in an exact column.
void OdbcParameter::Set(double real) {
  char digits[kLongestDecimal];
  const auto [end, error] = std::to_chars(digits, std::end(digits), real, std::chars_format::fixed);
  // 0.1 becomes the decimal "0.1". A value whose fixed notation exceeds 28 characters, such as
  // 1e30 with its 31 digits, ends in an error, and "inf" or "nan" ends in a letter; these are sent
  // as a double. The last character is looked at only after a success.
  if (error == std::errc() && IsAsciiDigit(end[-1])) return Set(DecimalText{{digits, end}});
  format_ = {SQL_C_DOUBLE, SQL_DOUBLE};
  value_ = real;
}

void OdbcParameter::Set(const DecimalText& decimal) {
  const std::string& digits = decimal.digits;
  const size_t point = digits.find('.');
  // "12.50" has its point at 2, which gives a scale of 5 - 2 - 1 = 2. The size passed as precision
  // is 5, since it counts the point as well, so it is never less than the scale.
  const size_t scale = point == std::string::npos ? 0 : digits.size() - point - 1;
  format_ = {SQL_C_WCHAR, SQL_NUMERIC, digits.size(), static_cast<SQLSMALLINT>(scale)};
  value_ = FromUtf8(digits);
}

void OdbcParameter::Set(const std::string& text) {
  // The size is counted in UTF-8 bytes, which are never fewer than the UTF-16 units sent: "é" is
  // two bytes but one unit. An empty text is declared with size 1, while its length is still bound
  // as 0.
  format_ = {SQL_C_WCHAR, SQL_WVARCHAR, std::max<SQLULEN>(text.size(), 1)};
  value_ = FromUtf8(text);
}

// The fraction of an ODBC timestamp is in nanoseconds, so 250 milliseconds become 250,000,000. The
// date and time branches copy just their own fields from the stamp.
void OdbcParameter::Set(const TypedMoment& typed) {
  const platform::CivilTime time = typed.moment.ToCivilTime();
  const auto part = [](int number) { return static_cast<SQLUSMALLINT>(number); };
  const SQL_TIMESTAMP_STRUCT stamp{static_cast<SQLSMALLINT>(time.date.year),
                                   part(time.date.month),
                                   part(time.date.day),
                                   part(time.hour),
                                   part(time.minute),
                                   part(time.second),
                                   time.millisecond * kNanosecondsPerMillisecond};
  if (typed.type == DB_TYPE_DATE) {
    format_ = {SQL_C_TYPE_DATE, SQL_TYPE_DATE, kDateSize};
    value_ = SQL_DATE_STRUCT{stamp.year, stamp.month, stamp.day};
  } else if (typed.type == DB_TYPE_TIME) {
    format_ = {SQL_C_TYPE_TIME, SQL_TYPE_TIME, kTimeSize};
    value_ = SQL_TIME_STRUCT{stamp.hour, stamp.minute, stamp.second};
  } else {
    format_ = {SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, kTimestampSize, kMillisecondDigits};
    value_ = stamp;
  }
}

}  // namespace dictdriver::engine
