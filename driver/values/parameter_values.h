// Values for parameters. The driver has none of its own.
#pragma once

#include <cstdint>

#include "driver/records/layouts.h"

namespace dictdriver::driver {

// Of the parameter's type: 1900-01-01 00:00:00, one blank, or zero. Empty for a type without a storage form.
Owned<DbValue> MakeDefaultDbValue(const DbParameterInfo& parameter);

// Either array may be null.
void FreeParameterArrays(uint32_t count, DbParameterInfo** parameters, DbValue** values) noexcept;

}  // namespace dictdriver::driver
