#include "modules/engine/engine_error.h"

#include "platform/error_info.h"

namespace dictdriver::engine {

HRESULT Report(const EngineError& error) {
  platform::SetErrorInfo(u"Query engine", FromUtf8(error.what()));
  return error.result();
}

}  // namespace dictdriver::engine
