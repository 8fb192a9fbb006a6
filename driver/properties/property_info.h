// Property information: children that tell the host how to present the property that holds them.
#pragma once

#include <cstdint>
#include <span>

#include "driver/properties/properties.h"

namespace dictdriver::driver {

void AddUiControlType(DbProperty& target, DbUiControl control);
void AddFileBrowseFilter(DbProperty& target, const CString& filter);
void AddRequestHandler(DbProperty& target, uint32_t handler);
void AddListValues(DbProperty& target, std::span<const CString> choices);

// What the host is to do about a property. Each type says what its argument is, and the host what it means.
enum class UpdateMessageType : uint32_t {
  kChoices = 1,
  kFirstSwitch = 2,
  kSecondSwitch = 3,
  kThirdSwitch = 4,
  kText = 5,
  kProperty = 6,
  kSignal = 7,
};

// Each appends an update message about the property `name`.
void AddUpdateMessage(DbPropertyCollection& target, TextView name, std::span<const CString> choices);
void AddUpdateMessage(DbPropertyCollection& target, TextView name, const CString& text = {});
void AddUpdateMessage(DbPropertyCollection& target, TextView name, const DbProperty& property);
// For the three switches and the signal.
void AddUpdateMessage(DbPropertyCollection& target, TextView name, UpdateMessageType type, bool on = true);

}  // namespace dictdriver::driver
