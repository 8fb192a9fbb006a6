// The driver does not open secured documents. Both checks answer whether a dictionary may be opened; what
// they cannot read counts as a refusal. An interactive user is told when the document is secured.
#pragma once

#include "dictionary/storage/record_table.h"
#include "dictionary/storage/view_records.h"
#include "platform/text.h"

namespace dictdriver {

class MetadataComponent;

// The table must be open.
bool CheckSecurity(RecordTable<SecurityRecord> entries, TextView language);

bool CheckSecurityThroughComponent(MetadataComponent& component);

}  // namespace dictdriver
