/*
 * A minimal language module for the module tests; OUTDATED builds it one version too low.
 */
#include "platform/contracts/language_module.h"

uint32_t GetResDllVersion() {
#ifdef OUTDATED
  return dictdriver::kLanguageModuleVersion - 1;
#else
  return dictdriver::kLanguageModuleVersion;
#endif
}

const char16_t* GetResString(uint32_t id) { return id == 3 ? u"Datenbankname" : nullptr; }
