// Changing the logon and the parameters of a server table. Loading a dictionary does neither.
#include <utility>

#include "physdb/schema/server_table.h"

namespace dictdriver {

void PhysDbServerTable::UpdateFromServerRecord(const ServerLogonTexts& texts) {
  if (!logon_) SetLogon({});
  logon_->Update(texts);
}

void PhysDbServerTable::SetConnectionTexts(ServerLogonTexts texts, uint16_t first_setting,
                                           uint16_t second_setting) {
  if (!logon_) SetLogon({});
  texts.server_type.reset();
  logon_->SetTexts(texts);
  logon_->SetSettings(first_setting, second_setting);
}

PhysDbParameter& PhysDbServerTable::AddParameter(std::unique_ptr<PhysDbParameter> parameter) {
  PhysDbParameter& added = parameters_.Add(std::move(parameter));
  ++parameter_count_;
  return added;
}

void PhysDbServerTable::AddParametersFromDescriptions(std::span<const PhysDbParamDescription> descriptions) {
  for (const PhysDbParamDescription& description : descriptions) {
    AddParameter(std::make_unique<PhysDbParameter>(*this, description));
  }
}

std::vector<PhysDbParamDescription> PhysDbServerTable::DescribeParameters() const {
  std::vector<PhysDbParamDescription> descriptions;
  for (const auto& parameter : parameters_) descriptions.push_back(parameter->MakeDescription());
  return descriptions;
}

}  // namespace dictdriver
