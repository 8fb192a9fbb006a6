#pragma once

#include <variant>

#include "modules/engine/odbc/odbc_handle.h"
#include "modules/engine/sql/select.h"

namespace dictdriver::engine {

// A value in ODBC's form. Once it is bound, it must stay where it is for as long as the statement lives.
class OdbcParameter {
 public:
  explicit OdbcParameter(const Literal& value);

  // `position` counts from 1. Throws EngineError.
  void Bind(const OdbcHandle& statement, SQLUSMALLINT position);

 private:
  void Set(bool truth);
  void Set(int64_t integer);
  void Set(double real);
  void Set(const DecimalText& decimal);
  void Set(const std::string& text);
  void Set(const TypedMoment& typed);

  struct Format {
    SQLSMALLINT c_type;
    SQLSMALLINT sql_type;
    SQLULEN size = 0;
    SQLSMALLINT fraction_digits = 0;
  };

  Format format_{};
  std::variant<SQLCHAR, int64_t, double, CString, SQL_DATE_STRUCT, SQL_TIME_STRUCT, SQL_TIMESTAMP_STRUCT>
      value_;
  SQLLEN length_ = 0;
};

}  // namespace dictdriver::engine
