#include "tolib/object.h"

#include <algorithm>

#include "tolib/error_exceptions.h"

namespace dictdriver {

void CSObject::Serialize(CArchive& archive) {
  if (const CSErrorCode code = DoSerialize(archive); Failed(code)) ThrowError(code);
}

void CSObjectWithDependencies::NotifyDependents(Notification code, uint32_t param) {
  for (size_t left = dependents_.size(); left > 0; left = std::min(left - 1, dependents_.size())) {
    dependents_[left - 1]->OnNotify(*this, code, param);
  }
}

}  // namespace dictdriver
