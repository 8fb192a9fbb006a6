#include "physdb/schema/server_table.h"

#include <functional>
#include <string_view>
#include <thread>
#include <utility>

#include "physdb/schema/names.h"
#include "physdb/schema/table_list.h"
#include "platform/bytes.h"
#include "tolib/ansi_text.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

constexpr uint8_t kFirstVersionLetterWithParameters = 'B';

// In the order of their record. The password is never saved.
constexpr std::optional<CString> ServerLogonTexts::*kSavedTexts[] = {
    &ServerLogonTexts::server_type, &ServerLogonTexts::server_name, &ServerLogonTexts::database_name,
    &ServerLogonTexts::user_id};

uint32_t CurrentThreadID() {
  return static_cast<uint32_t>(std::hash<std::thread::id>()(std::this_thread::get_id()));
}

}  // namespace

void PhysDbServerTable::SetLogon(ServerLogonTexts texts) {
  logon_.emplace(std::move(texts), CurrentThreadID());
}

ServerLogonTexts PhysDbServerTable::GetConnectionTexts() const {
  return logon_ ? logon_->GetLogonTexts() : ServerLogonTexts();
}

bool PhysDbServerTable::SameConnectionAs(const PhysDbServerTable& other, LogonMatch level) const {
  return logon_ && other.logon_ && logon_->Matches(*other.logon_, level) &&
         CompareTextNoCase(GetDriverModuleName(), other.GetDriverModuleName()) == 0;
}

CString PhysDbServerTable::MakeFullPath() const {
  return GetConnectionTexts().server_name.value_or(CString()) + u'.' + GetName();
}

void PhysDbServerTable::NormalizeTableName() {
  if (!HasBrackets(GetName())) return;
  PhysDbTable::NormalizeTableName();

  const TextView location = GetFilePath().GetFileName();
  const size_t dot = location.find(u'.');
  const size_t table_start = dot == TextView::npos ? 0 : dot + 1;
  const TextView table = location.substr(table_start);
  if (HasBrackets(table))
    SetPath(CString(location.substr(0, table_start)).append(WithoutBrackets(table)), {});
}

bool PhysDbServerTable::LoadFromRecord(const PhysicalTableRecord& record) {
  if (GetOwner().GetDictionary().GetVersion().letter >= kFirstVersionLetterWithParameters) {
    parameter_count_ = record.parameter_count;
  }
  return PhysDbTable::LoadFromRecord(record) && LoadLogonFromServerRecord(record.server_id);
}

bool PhysDbServerTable::LoadLogonFromServerRecord(uint32_t server_id) {
  std::optional<ServerRecord> server =
      GetOwner().GetDictionary().GetTables().GetServersTable().Find(server_id);
  if (!server) return false;
  // Many tables may name one server: each reads its row again, and pays for its copy of the texts.
  // What follows a line feed may be a secret, and must not get into a model that is shared and saved.
  SetLogon({.server_name = std::move(server->server_name),
            .database_name = std::move(server->database_name),
            .user_id = server->user_id.substr(0, server->user_id.find(u'\n'))});
  return true;
}

void PhysDbServerTable::AdjustLoadedFields(std::span<const std::unique_ptr<PhysDbField>> fields) const {
  if (!GetOwner().QuirksOf(*this).is_sql_server) return;
  for (const auto& field : fields) field->StripNameBrackets();
}

bool PhysDbServerTable::ReadKindTexts(CSRecordStream& stream) {
  const std::optional<Bytes> record = ReadModelRecord(stream, Tag::kServerTexts);
  if (!record) return false;
  if (record->empty()) return true;

  ServerLogonTexts texts;
  std::string_view rest = AsChars(*record);
  for (const auto text : kSavedTexts) {
    const size_t end = rest.find('\0');
    if (end == std::string_view::npos) return false;
    texts.*text = DuplicateAnsiAsWide(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  SetLogon(std::move(texts));
  return true;
}

bool PhysDbServerTable::WriteKindTexts(CSRecordStream& stream) const {
  const ServerLogonTexts texts = GetConnectionTexts();
  Bytes record;
  for (const auto text : kSavedTexts) {
    AppendBytes(record, AsBytes(ConvertWideToAnsi((texts.*text).value_or(CString()))));
    record.push_back(0);
  }
  return WriteModelRecord(stream, Tag::kServerTexts, record);
}

}  // namespace dictdriver
