// A component module whose one class describes itself by the id that it was made for.
#include "platform/error_info.h"

namespace dictdriver {
namespace {

struct Echo : Implements<IErrorInfo> {
  explicit Echo(TextView class_id) : id(class_id) {}
  CString GetSource() const override { return {}; }
  CString GetDescription() const override { return id; }

  CString id;
};

}  // namespace

extern "C" DB_EXPORT HRESULT CreateComponentObject(const char16_t* class_id, Component** object) {
  *object = MakeRef<Echo>(class_id).Detach();
  return S_OK;
}

}  // namespace dictdriver
