#include "tests/kit/host_session.h"

#include <span>

#include "platform/text.h"

namespace dictdriver::kit {

HostProperty DictionaryAt(const std::filesystem::path& path) {
  return TextProperty(DB_PROPERTY_DICTIONARY_LOCATION, path);
}

HostProperty TextProperty(std::u16string_view name, const std::string& text) {
  return {CString(name), HostValue::Text(text)};
}

Outcome HostSession::LogOn(const HostProperties& properties, const std::vector<uint8_t>& logon_data,
                           const std::filesystem::path& report_folder) {
  return LogOn(HostRecords().LogonInfo(properties, logon_data), report_folder);
}

Outcome HostSession::LogOn(const DbLogonInfo* info, const std::filesystem::path& report_folder) {
  const CString folder = FromUtf8(report_folder.native());
  DbLogonInfo* out = nullptr;
  Outcome outcome =
      Call(Driver().DbLogonServer, info, &out, 0, folder.empty() ? nullptr : folder.c_str(), u"en", &handle_);
  const std::unique_ptr<DbLogonInfo, decltype(Exports::DbFreeLogonInfo)> owned(out, Driver().DbFreeLogonInfo);
  reply_ = CopyProperties(out ? out->properties : nullptr);
  logon_data_.clear();
  if (out) logon_data_.assign(out->logonData, out->logonData + out->logonDataLength);
  return outcome;
}

std::vector<std::string> HostSession::Catalogue() const {
  DbTableInfo** tables = nullptr;
  uint32_t table_count = 0;
  Outcome outcome = Call(Driver().DbFetchTableList, handle_, 0, 0, 0, &tables, &table_count);
  std::vector<std::string> lines;
  for (uint32_t i = 0; i < table_count && outcome == DB_OK; ++i) {
    DbFieldInfo** fields = nullptr;
    uint32_t count = 0;
    outcome = Call(Driver().DbFetchTableFields, handle_, tables[i], 0, 0, 0, &count, &fields);
    for (const DbFieldInfo* field : std::span(fields, count)) {
      lines.push_back(ToUtf8(tables[i]->name) + "." + ToUtf8(field->name) + " " +
                      std::to_string(field->valueType) + " " + std::to_string(field->valueSize));
    }
    Driver().DbFreeFieldList(count, fields);
  }
  Driver().DbFreeTableList(&table_count, tables);
  Require(outcome);
  return lines;
}

HostRowset HostSession::Open(const HostQuery& query) const { return Open(HostRecords().Query(query)); }

}  // namespace dictdriver::kit
