#include "driver/bridge/source_description.h"

#include <optional>

#include "physdb/schema/file_tables.h"
#include "physdb/schema/server_table.h"

namespace dictdriver::driver {
namespace {

ServerLogonTexts ServerTexts(const PhysDbTable& table) {
  return static_cast<const PhysDbServerTable&>(table).GetConnectionTexts();
}

CString DataSourcePath(const PhysDbTable& table) {
  return static_cast<const PhysDbFileTable&>(table).GetDataSourcePath().GetFullPath();
}

void AddText(DbPropertyCollection& properties, TextView name, const std::optional<CString>& text) {
  Add(properties, NewTextProperty(name, text ? text->c_str() : nullptr));
}

void AddCredential(DbPropertyCollection& properties, TextView name, const DbPropertyCollection* answers,
                   const std::optional<CString>& stored) {
  const DbValue* answer = FindValueWithFallback(answers, name);
  if (!answer) return AddText(properties, name, stored);
  AddText(properties, name, KindOf(answer) == DB_VALUE_NONE ? std::nullopt : std::optional(ToString(answer)));
}

SourceDescription DescribeServer(const PhysDbTable& table, const DbPropertyCollection* answers) {
  const ServerLogonTexts stored = ServerTexts(table);
  const bool has_server_type = stored.server_type && !stored.server_type->empty();
  SourceDescription description;
  DbPropertyCollection& properties = *description.for_engine;
  AddCredential(properties, DB_PROPERTY_USER_ID, answers, stored.user_id);
  AddCredential(properties, DB_PROPERTY_PASSWORD, answers, stored.password);
  AddText(properties, DB_PROPERTY_SERVER_TYPE,
          has_server_type ? stored.server_type : table.GetDriverModuleName());
  AddText(properties, DB_PROPERTY_SERVER_NAME, stored.server_name);
  AddText(properties, DB_PROPERTY_DATABASE_NAME, stored.database_name);
  return description;
}

SourceDescription DescribeFile(const PhysDbTable& table, TextView driver_name,
                               const DbPropertyCollection* answers) {
  const PhysDbSessionInfo session = table.GetSessionInfo() ? *table.GetSessionInfo() : PhysDbSessionInfo();
  SourceDescription description;
  DbPropertyCollection& properties = *description.for_engine;
  AddCredential(properties, DB_PROPERTY_USER_ID, answers, session.user_id);
  AddCredential(properties, DB_PROPERTY_SESSION_PASSWORD, answers, session.session_password);
  if (const CString path = DataSourcePath(table); !path.empty()) {
    AddText(properties, table.IsDirLocTable() ? DB_PROPERTY_SERVER_NAME : DB_PROPERTY_DATA_FILE, path);
  }
  const CString server_type = ValueText(FindWithFallback(answers, DB_PROPERTY_SERVER_TYPE));
  AddText(*description.for_host_only, DB_PROPERTY_SERVER_TYPE,
          server_type.empty() ? CString(driver_name) : server_type);
  return description;
}

}  // namespace

SourceKey SourceOf(const PhysDbTable& table, TextView driver_name) {
  SourceKey key{CString(driver_name), table.GetKind()};
  if (table.IsServerTable()) {
    const ServerLogonTexts texts = ServerTexts(table);
    key.location = texts.server_name.value_or(CString());
    key.database = texts.database_name.value_or(CString());
  } else if (key.kind != PhysDbTableKind::kFile) {
    key.location = DataSourcePath(table);
  }
  return key;
}

SourceDescription DescribeSource(const PhysDbTable& table, TextView driver_name,
                                 const DbPropertyCollection* answers) {
  return table.IsServerTable() ? DescribeServer(table, answers) : DescribeFile(table, driver_name, answers);
}

}  // namespace dictdriver::driver
