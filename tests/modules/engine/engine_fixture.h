// The engine through its own interfaces, for what the exports cannot show.
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/contracts/engine.h"
#include "tests/kit/data_tables.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::engine {

using Lines = std::vector<std::string>;

// The helpers throw COleException when the engine fails.
class EngineTest : public testing::Test {
 protected:
  struct LinkSketch {
    RefPtr<IField> from;
    RefPtr<IField> to;
    DbJoinKind kind = DB_JOIN_INNER;
  };

  EngineTest();

  static void Check(HRESULT result);

  template <typename Object, typename Interface, typename Result>
  static Result Get(const RefPtr<Object>& object, HRESULT (Interface::*getter)(Result&)) {
    Result result{};
    Check((*object.*getter)(result));
    return result;
  }

  RefPtr<ILogon> NewLogon(TextView driver,
                          std::initializer_list<std::pair<TextView, TextView>> properties = {});

  // Runs `script` in the folder's SQLite file.
  void Sql(const std::string& script) const;

  // Each describes a new table with one column, "V", and answers that column.
  RefPtr<IField> SqliteColumn(TextView table, DbValueType type = DB_TYPE_INT32);
  RefPtr<IField> DbaseColumn(TextView file);

  RefPtr<IRecordset> Execute(const std::vector<RefPtr<IField>>& fields,
                             const std::vector<LinkSketch>& links = {});

  // The first column of the current row; "unfit" for a value that does not convert.
  static std::string Current(const RefPtr<IRecordset>& recordset);
  static Lines Rest(const RefPtr<IRecordset>& recordset);

  // The description that the latest failure left.
  static std::string Explanation();

  kit::TemporaryDirectory folder_;
  RefPtr<IEngine> engine_;
};

}  // namespace dictdriver::engine
