// What a language module exports. It lies beside the driver, as "<driver>_res_<language code>.dll".
#pragma once

#include <cstdint>

#include "dictdriver/base.h"

extern "C" {

// A module that answers anything but kLanguageModuleVersion is not used.
DB_EXPORT uint32_t GetResDllVersion();

// The module's string table: the zero-terminated text of a message id, or null. It lives as long as the
// module.
DB_EXPORT const char16_t* GetResString(uint32_t id);
}

namespace dictdriver {

inline constexpr uint32_t kLanguageModuleVersion = 0x08000000;

inline constexpr char kLanguageVersionEntry[] = "GetResDllVersion";
inline constexpr char kLanguageStringEntry[] = "GetResString";

}  // namespace dictdriver
