#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "physdb/schema/owned_list.h"
#include "physdb/schema/parameters/parameter.h"
#include "physdb/schema/server_logon_info.h"
#include "physdb/schema/table.h"
#include "platform/text.h"

namespace dictdriver {

// A table of a database server.
class PhysDbServerTable final : public PhysDbTable {
 public:
  PhysDbServerTable(PhysDbTableList& owner, uint32_t id) : PhysDbTable(owner, id) {}

  PhysDbTableKind GetKind() const override { return PhysDbTableKind::kServer; }

  // Null for a table that was saved without one.
  const ServerLogonInfo* GetLogon() const { return logon_ ? &*logon_ : nullptr; }
  // Gives the table a new logon that belongs to the calling thread.
  void SetLogon(ServerLogonTexts texts);
  // See ServerLogonInfo::Update.
  void UpdateFromServerRecord(const ServerLogonTexts& texts);
  // All unset without a logon.
  ServerLogonTexts GetConnectionTexts() const;
  // Takes over every text that is not empty, except the server type, and both settings.
  void SetConnectionTexts(ServerLogonTexts texts, uint16_t first_setting, uint16_t second_setting);
  // The same driver module and a matching logon.
  bool SameConnectionAs(const PhysDbServerTable& other, LogonMatch level = LogonMatch::kServer) const;

  // Those that the dictionary declares, which are never loaded, and those that have been added.
  size_t GetParameterCount() const { return parameter_count_; }
  // Null at or beyond the number of those added.
  PhysDbParameter* GetParameter(size_t position) const { return parameters_.At(position); }
  std::optional<size_t> IndexOfParameter(const PhysDbParameter* parameter) const {
    return parameters_.IndexOf(parameter);
  }
  PhysDbParameter& AddParameter(std::unique_ptr<PhysDbParameter> parameter);
  void AddParametersFromDescriptions(std::span<const PhysDbParamDescription> descriptions);
  std::vector<PhysDbParamDescription> DescribeParameters() const;

  // "Server.Table"
  CString MakeFullPath() const override;
  bool MakePathsRelative(TextView) override { return false; }
  // When the name has brackets, the table part of the location loses its own as well.
  void NormalizeTableName() override;

  bool LoadFromRecord(const PhysicalTableRecord& record) override;

 private:
  bool LoadLogonFromServerRecord(uint32_t server_id);
  void AdjustLoadedFields(std::span<const std::unique_ptr<PhysDbField>> fields) const override;
  bool ReadKindTexts(CSRecordStream& stream) override;
  bool WriteKindTexts(CSRecordStream& stream) const override;

  std::optional<ServerLogonInfo> logon_;
  OwnedList<PhysDbParameter> parameters_;
  size_t parameter_count_ = 0;
};

}  // namespace dictdriver
