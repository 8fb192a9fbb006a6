/*
 * Keeps one error explanation per thread, which the setters replace and TakeErrorInfo moves out to
 * its caller.
 */
#include "platform/error_info.h"

#include <new>

namespace dictdriver::platform {
namespace {

class PlainErrorInfo : public Implements<IErrorInfo> {
 public:
  PlainErrorInfo(TextView source, TextView description) : source_(source), description_(description) {}

  CString GetSource() const override { return source_; }
  CString GetDescription() const override { return description_; }

 private:
  CString source_;
  CString description_;
};

thread_local RefPtr<IErrorInfo> current_info;

}  // namespace

void SetErrorInfo(RefPtr<IErrorInfo> info) noexcept { current_info = std::move(info); }

void SetErrorInfo(TextView source, TextView description) noexcept {
  // An exception leaving this noexcept function would end the process.
  try {
    current_info = MakeRef<PlainErrorInfo>(source, description);
  } catch (const std::bad_alloc&) {
    // Keeping the old value would let an earlier failure's text explain this one.
    current_info = nullptr;
  }
}

RefPtr<IErrorInfo> TakeErrorInfo() noexcept { return std::move(current_info); }

}  // namespace dictdriver::platform
