#pragma once

#include "formula/core/host_object.h"
#include "tolib/error_code.h"

namespace dictdriver {

class DictionaryField;

// The row for which a formula is evaluated.
class DSValueProvider {
 public:
  virtual ~DSValueProvider() = default;

  // Stores the row's value of a database field in `value`, which arrives null and stays so when the row has
  // none. A text must stay valid until the same field is asked for again or the evaluation ends.
  //
  // kGeneralFailure says that the row could not be read, and fails the formula. With any other code the field
  // counts as null. This is called for every reference in every row, so it should not search by name.
  virtual CSErrorCode GetFieldValue(const DictionaryField& field, FLHostData& value) = 0;

  virtual bool InRepeatedGroupHeader() const { return false; }
  virtual bool OnFirstRecord() const { return false; }
  virtual bool OnLastRecord() const { return false; }
};

}  // namespace dictdriver
