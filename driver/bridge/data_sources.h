#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "driver/bridge/link_order.h"
#include "driver/bridge/source_description.h"
#include "platform/contracts/engine.h"

namespace dictdriver {
class DictionaryView;
}

namespace dictdriver::driver {

// What the host has brought to one call of DbLogonServer. It goes to the first source that the call meets and
// to no other, so that one server's password is never offered to the next.
struct HostOffer {
  const DbPropertyCollection* properties = nullptr;
  bool use_host_properties = true;  // otherwise they are no answers, and only a file source sees them
};

bool IsLoggedOn(engine::ILogon& logon);

// The logons of the data sources behind one dictionary.
class DataSources {
 public:
  explicit DataSources(engine::IEngine& engine) : engine_(engine) {}

  // Logs on the source of every table of the default view. Fails at the first source that the engine does not
  // accept, with its properties in `wanted`; the next call resumes there.
  void Logon(const DictionaryView& default_view, HostOffer offer, DbPropertyCollection& wanted);

  // Null until the table's source is logged on.
  engine::ILogon* LogonOf(const PhysDbTable& table) const;

  // In the order in which they were made, those that failed included.
  std::span<const RefPtr<engine::ILogon>> logon_objects() const { return logon_objects_; }

  // What any of the logged-on sources asks for.
  LinkOrderFlags GetLinkOrderFlags() const;

 private:
  using LogonPtr = RefPtr<engine::ILogon>;

  LogonPtr LogonSource(const PhysDbTable& table, const SourceKey& source, HostOffer offer,
                       DbPropertyCollection& wanted);
  LogonPtr TryHostProperties(const LogonPtr& logon, const SourceKey& source,
                             const DbPropertyCollection* properties);
  LogonPtr Complete(const LogonPtr& logon);
  LogonPtr FindLoggedOn(engine::ILogon& logon) const;
  const CString& DriverNameOf(const PhysDbTable& table);

  engine::IEngine& engine_;
  size_t next_table_index_ = 0;
  bool has_direct_logon_ = false;  // a source has logged on without being described
  std::vector<LogonPtr> logon_objects_;
  std::map<SourceKey, LogonPtr> by_source_;
  std::unordered_map<const PhysDbTable*, LogonPtr> by_table_;
  std::unordered_map<CString, CString> driver_names_;
};

}  // namespace dictdriver::driver
