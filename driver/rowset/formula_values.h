// Between VARIANTs and the values of the formula language, whose numbers are scaled by 100 and whose dates
// are day numbers. Nothing here allocates, except for a text.
#pragma once

#include <cstdint>
#include <optional>

#include "formula/core/host_object.h"
#include "platform/variant.h"

namespace dictdriver {
class FLValue;
}

namespace dictdriver::driver {

// Reads `variant` as a field of that type, and converts it in place if need be; a text stays in there. `size`
// is that of a DB_TYPE_STRING in characters, its terminator included. A type that formulas cannot read gives
// null, and a value that does not convert gives nothing.
std::optional<FLHostData> VariantToValue(VARIANT& variant, DbValueType type, uint32_t size);

// The result of a formula of that type. Empty for a null result; nothing for one that does not fit.
std::optional<Variant> ValueToVariant(const FLValue* value, DbValueType type);

// A host that wants a text gets a date as "2024/02/28 13:05:00.00". Everything else stays as it is.
void AdjustVariantForType(VARIANT& value, DbValueType wanted_type);

}  // namespace dictdriver::driver
