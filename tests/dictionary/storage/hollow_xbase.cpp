// An xBase module that lacks eleven of its twelve entry points.
#include "platform/contracts/xbase.h"
#include "platform/settings.h"

extern "C" DB_EXPORT dictdriver::XBaseResult XDBInitXbase(uintptr_t) {
  using namespace dictdriver;
  return platform::ReadSetting(u"HollowXBase", u"Refuse").empty() ? XBaseResult::kOk
                                                                  : XBaseResult::kOutOfMemory;
}
