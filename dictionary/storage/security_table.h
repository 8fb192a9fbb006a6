#pragma once

#include "dictionary/storage/table_set.h"
#include "platform/text.h"

namespace dictdriver {

// Makes the security table readable after its index or memo file was lost. Its entries are kept whenever its
// data file can be read, since dropping them would open a secured document; otherwise it becomes an empty
// table.
bool RestoreSecurityTable(TextView base_name, DictionaryTableSet& tables);

// For a container that has no security entries at all.
bool MakeEmptySecurityTable(TextView base_name, DictionaryTableSet& tables);

}  // namespace dictdriver
