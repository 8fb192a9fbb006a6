/*
 * Drives the engine through its interfaces for the tests built on EngineTest. A test fills
 * data.sqlite with Sql or writes a dBASE file, gets a field for it from SqliteColumn or
 * DbaseColumn, passes fields and links to Execute, and reads the result as text through Rest. Both
 * column helpers make a logon of their own at each call, so two fields on the same file still come
 * from separate logons.
 */
#include "tests/modules/engine/engine_fixture.h"

#include "platform/exceptions.h"
#include "tests/kit/host_rowset.h"

namespace dictdriver::engine {
namespace {

// Describes the column by the table's alias, as in "T.V". The field stays null when logging on or
// creating the table fails.
RefPtr<IField> OnlyColumn(ILogon& logon, const TableNames& names, DbValueType type) {
  RefPtr<ITable> table;
  RefPtr<IField> field;
  if (Succeeded(logon.LogOn()) && Succeeded(logon.CreateTable(names, table))) {
    table->AddColumn(u"V", CString(names.alias) + u".V", type, 0, field);
  }
  return field;
}

}  // namespace

EngineTest::EngineTest() { Check(platform::CreateComponent(kEngineClass, engine_)); }

void EngineTest::Check(HRESULT result) {
  if (Succeeded(result)) return;
  // Records the engine's own description before throwing. The exception ends the test even from
  // inside a helper, where a fatal gtest assertion would merely return from that helper.
  ADD_FAILURE() << Explanation();
  throw COleException(result);
}

RefPtr<ILogon> EngineTest::NewLogon(TextView driver,
                                    std::initializer_list<std::pair<TextView, TextView>> properties) {
  // The logon is described but not yet logged on, so tests can examine that step themselves.
  RefPtr<ILogon> logon = Get(engine_, &IEngine::CreateLogon);
  Check(logon->SetDriverName(driver));
  for (const auto& [name, text] : properties) {
    const RefPtr<IProperty> property = Get(engine_, &IEngine::CreateProperty);
    Check(property->SetName(name));
    Check(property->SetValue(Variant::Text(text)));
    Check(Get(logon, &ILogon::GetProperties)->Add(property.get()));
  }
  return logon;
}

void EngineTest::Sql(const std::string& script) const {
  kit::RunSqliteScript(folder_.path() / "data.sqlite", script);
}

RefPtr<IField> EngineTest::SqliteColumn(TextView table, DbValueType type) {
  const RefPtr<ILogon> logon =
      NewLogon(u"qvdb_lglite", {{kDatabaseNameProperty, folder_.PathOf(u"data.sqlite")}});
  // The database is named by a property of the logon; for dBASE, below, the file's path goes in
  // the table's names instead.
  return OnlyColumn(*logon, {table, {}, table, table}, type);
}

RefPtr<IField> EngineTest::DbaseColumn(TextView file) {
  return OnlyColumn(*NewLogon(u"qvdb_lgxbase"), {file, folder_.PathOf(file), file, file}, DB_TYPE_INT32);
}

RefPtr<IRecordset> EngineTest::Execute(const std::vector<RefPtr<IField>>& fields,
                                       const std::vector<LinkSketch>& links) {
  const RefPtr<IQuery> query = Get(engine_, &IEngine::CreateQuery);
  // The order matters to Current, which shows the first of these fields.
  for (const RefPtr<IField>& field : fields) Check(Get(query, &IQuery::GetResultFields)->Add(field.get()));
  for (const LinkSketch& sketch : links) {
    const RefPtr<ILink> link = Get(engine_, &IEngine::CreateLink);
    Check(link->SetFromField(sketch.from.get()));
    Check(link->SetToField(sketch.to.get()));
    Check(link->SetJoinKind(sketch.kind));
    Check(Get(query, &IQuery::GetLinks)->Add(link.get()));
  }
  RefPtr<IRecordset> recordset;
  Check(query->Execute(ExecuteOption::kAsynchronous, recordset));
  return recordset;
}

std::string EngineTest::Current(const RefPtr<IRecordset>& recordset) {
  RefPtr<IRowField> field;
  Check(Get(recordset, &IRecordset::GetFields)->GetItem(0, field));
  Variant value;
  const HRESULT result = field->GetValue(&value);
  // Turned into text before Check sees it, so that a test can expect a refused value as it would
  // any other.
  if (result == kValueNotConvertible) return "unfit";
  Check(result);
  return kit::Show(value);
}

Lines EngineTest::Rest(const RefPtr<IRecordset>& recordset) {
  Lines rows;
  // Moves before it reads, because a new recordset stands before its first row. On one already
  // partly read, this gives the rows after the current one.
  while (Check(recordset->MoveNext()), !Get(recordset, &IRecordset::GetEof))
    rows.push_back(Current(recordset));
  return rows;
}

std::string EngineTest::Explanation() {
  const RefPtr<IErrorInfo> info = platform::TakeErrorInfo();
  return info ? ToUtf8(info->GetDescription()) : "";
}

}  // namespace dictdriver::engine
