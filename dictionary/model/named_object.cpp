/*
 * Builds a display text from the designer option as it stands at each call.
 */
#include "dictionary/model/named_object.h"

#include "tolib/options.h"

namespace dictdriver {

CString GetDisplayNameString(TextView name, TextView description) {
  if (description.empty()) return CString(name);
  switch (DesignerOptions::Instance().GetDatabaseOptions().display_db_field_by) {
    case FieldDisplay::kDescription: return CString(description);
    case FieldDisplay::kNameAndDescription:
      // Name "ID" with description "Key" gives "ID [Key]".
      return CString(name).append(u" [").append(description).append(u"]");
    default: return CString(name);
  }
}

}  // namespace dictdriver
