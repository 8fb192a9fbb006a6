// What logon properties say about a connection. No export has a need of these.
#pragma once

#include "dictdriver/properties.h"
#include "platform/text.h"

namespace dictdriver::driver {

// Whether both hold a property of that name, at any depth, with values that collate as equal texts.
bool HaveEqualProperty(const DbPropertyCollection* a, const DbPropertyCollection* b, TextView name);

enum class PropertyMatch { kMissingInBoth, kEqual, kDifferent };

// Values are compared as texts, without regard to case. Anything but a scalar counts as missing.
PropertyMatch CompareLogonProperty(TextView name, const DbPropertyCollection* a,
                                   const DbPropertyCollection* b);

// Whether server, database, user and password agree.
bool IsSameConnection(const DbPropertyCollection* a, const DbPropertyCollection* b);

// In these two, letter case counts.
bool HasPreQEServerType(const DbPropertyCollection* properties);
bool IsQEConnect(const DbPropertyCollection* properties);

}  // namespace dictdriver::driver
