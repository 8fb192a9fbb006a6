// What a data source says about the links that it can take. Asking for a capability that its collection lacks
// is a failure.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/contracts/engine.h"
#include "platform/variant.h"

namespace dictdriver::driver {

// Empty when the source publishes no capabilities at all.
Variant ReadDataSourceCapability(TextView name, engine::ILogon& source);

// False for a value that is no boolean.
bool ReadLinkCapabilityFlag(TextView name, engine::ILogon& source);

// Nothing for a value that is no 32-bit integer, or a negative one.
std::optional<uint32_t> ReadLinkCapabilityNumber(TextView name, engine::ILogon& source);

// Never fails: a source that does not say is taken to have the inner, left and right joins.
bool SupportsJoinKind(engine::ILogon& source, DbJoinKind kind);

}  // namespace dictdriver::driver
