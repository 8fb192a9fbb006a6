// The usual names of the conditions under which a group breaks, for hosts to answer look-ups with.
#pragma once

#include <cstdint>
#include <optional>

#include "dictdriver/value_types.h"
#include "platform/text.h"

namespace dictdriver {

// Without regard to case. The empty name is condition 0, for a field of any type.
std::optional<uint32_t> ParseGroupConditionName(TextView name, DbValueType type);

// Empty for a condition that the type does not have, and for any change of a Boolean, which needs no name.
TextView GroupConditionName(DbValueType type, uint32_t condition);

}  // namespace dictdriver
