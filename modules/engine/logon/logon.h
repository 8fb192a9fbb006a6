#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "modules/engine/logon/property.h"
#include "modules/engine/logon/source_drivers.h"

namespace dictdriver::engine {

class Logon;

// The logons of one engine that have succeeded, followed by the latest one if that has failed.
using KnownLogons = std::vector<RefPtr<Logon>>;

class Logon final : public Implements<ILogon> {
 public:
  // It enters itself in `known` whenever it tries to log on.
  Logon(RefPtr<PropertyList> engine_settings, std::weak_ptr<KnownLogons> known)
      : engine_settings_(std::move(engine_settings)), known_(std::move(known)) {}

  LogonRequest Request() const;
  bool IsLoggedOn() const { return grant_ || needs_no_source_; }
  bool Serves(const LogonRequest& wanted) const;

  HRESULT SetDriverName(TextView name) override { return Assign(driver_name_, name); }
  HRESULT GetProperties(RefPtr<IProperties>& properties) override { return Assign(properties, properties_); }
  HRESULT LogOn() override;
  HRESULT GetState(LogonState& state) override;
  HRESULT GetCapabilities(RefPtr<IProperties>& capabilities) override;
  HRESULT GetDialogProperties(RefPtr<IProperties>& properties) override;
  HRESULT RequestUiProperties(int32_t request, TextView name, IProperties* current,
                              RefPtr<IProperties>& answer) override;
  HRESULT CreateTable(const TableNames& names, RefPtr<ITable>& table) override;

 private:
  struct Grant {
    const SourceDriver* driver;
    LogonRequest request;
    DataSource source;
  };

  const SourceDriver& Driver() const;
  void MakeKnown();

  RefPtr<PropertyList> engine_settings_;
  std::weak_ptr<KnownLogons> known_;
  std::optional<CString> driver_name_;  // an empty one is that of a module without a driver
  RefPtr<PropertyList> properties_ = MakeRef<PropertyList>();
  std::optional<Grant> grant_;
  bool needs_no_source_ = false;
};

}  // namespace dictdriver::engine
