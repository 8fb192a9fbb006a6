#pragma once

#include <filesystem>

#include "tests/kit/host_driver.h"
#include "tests/kit/host_records.h"
#include "tests/kit/host_rowset.h"

namespace dictdriver::kit {

HostProperty DictionaryAt(const std::filesystem::path& path);
HostProperty TextProperty(std::u16string_view name, const std::string& text);

// One logon handle. It needs a HostClient that outlives it.
//
//   HostSession session;
//   Require(session.LogOn({DictionaryAt(path)}));
//   const std::vector<std::string> rows = session.Open({{"Orders.Id", "Customers.Name"}}).Rows();
class HostSession {
 public:
  HostSession() = default;
  ~HostSession() { Driver().DbLogoffServer(handle_, 0); }
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // One call of DbLogonServer; a second one goes on with the same handle.
  Outcome LogOn(const HostProperties& properties, const std::vector<uint8_t>& logon_data = {},
                const std::filesystem::path& report_folder = {});
  Outcome LogOn(const DbLogonInfo* info, const std::filesystem::path& report_folder = {});

  LogonHandle* handle() const { return handle_; }
  // What the latest call handed back.
  const HostProperties& reply() const { return reply_; }
  const std::vector<uint8_t>& logon_data() const { return logon_data_; }

  // "Table.Field type size" for each field. Throws std::runtime_error.
  std::vector<std::string> Catalogue() const;

  // Builds and executes the query, and binds its columns. The rowset says how that went.
  HostRowset Open(const HostQuery& query) const;
  HostRowset Open(const DbQueryDefinition* query) const { return {handle_, query}; }

 private:
  LogonHandle* handle_ = nullptr;
  HostProperties reply_;
  std::vector<uint8_t> logon_data_;
};

}  // namespace dictdriver::kit
