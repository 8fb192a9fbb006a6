#include "tolib/error_chain.h"

#include <array>
#include <cstdio>
#include <new>
#include <utility>

#include "tolib/app.h"

namespace dictdriver {
namespace {

CString OleErrorText(int32_t result) {
  std::array<char, sizeof("OLE Error 0x12345678")> text{};
  std::snprintf(text.data(), text.size(), "OLE Error 0x%08X", static_cast<uint32_t>(result));
  return FromUtf8(text.data());
}

CSErrorCode NewestCode(const CSErrorInfoPtr& chain) { return chain ? chain->code() : CSErrorCode::kOk; }

}  // namespace

CSErrorInfo::CSErrorInfo(CSErrorCode code, CSErrorInfoPtr next, TextView text)
    : code_(code), next_(std::move(next)), text_(text) {}

// Entry by entry, since a chain can be longer than the stack is deep.
CSErrorInfo::~CSErrorInfo() {
  while (next_.use_count() == 1) next_ = std::exchange(next_->next_, nullptr);
}

bool CSErrorInfo::ContainsCode(CSErrorCode code) const {
  const CSErrorInfo* entry = this;
  while (entry && entry->code_ != code) entry = entry->next_.get();
  return entry != nullptr;
}

CSOleErrorInfo::CSOleErrorInfo(int32_t result)
    : CSErrorInfo(CSErrorCode::kOleError, nullptr, OleErrorText(result)), result_(result) {}

int SystemErrorOf(const CSErrorInfoPtr& chain, const CSErrorInfoPtr& older) noexcept {
  for (const CSErrorInfo* entry = chain.get(); entry && entry != older.get(); entry = entry->next().get()) {
    if (const auto* file = dynamic_cast<const CSFileErrorInfo*>(entry)) return file->system_error();
  }
  return 0;
}

CSErrorInfoPtr OutOfMemoryError() noexcept {
  static const CSErrorInfo entry(CSErrorCode::kOutOfMemory, nullptr);
  return {CSErrorInfoPtr(), &entry};  // a pointer without an owner counts nothing
}

CSErrorInfoPtr MakeErrorInfo(CSErrorCode code, CSErrorInfoPtr next, TextView text) noexcept {
  if (!Failed(code)) return nullptr;
  try {
    return std::make_shared<CSErrorInfo>(code, next, text);
  } catch (const std::bad_alloc&) {
    return next ? std::move(next) : OutOfMemoryError();
  }
}

CSErrorInfoPtr GetThreadError() noexcept {
  const CSThreadContext* context = CSApp::Instance().GetThreadContext();
  return context ? context->error : nullptr;
}

CSErrorCode SetThreadError(CSErrorInfoPtr chain) noexcept {
  CSApp& app = CSApp::Instance();
  CSThreadContext* context = app.GetThreadContext();
  if (!context) {
    if (!chain) return CSErrorCode::kOk;
    if (!app.AttachThread()) return CSErrorCode::kGeneralFailure;
    context = app.GetThreadContext();
  }
  context->error = std::move(chain);
  return NewestCode(context->error);
}

void ClearThreadError() noexcept { SetThreadError(nullptr); }

CSErrorInfoPtr SetErrorCode(CSErrorCode code) noexcept {
  CSErrorInfoPtr chain = GetThreadError();
  if (NewestCode(chain) == code) return chain;
  chain = MakeErrorInfo(code, std::move(chain));
  SetThreadError(chain);
  return chain;
}

CSErrorCode SetError(CSErrorCode code, CSErrorCode cause, TextView text) noexcept {
  // The text may belong to the chain that is about to be replaced.
  const CSErrorInfoPtr previous = GetThreadError();
  SetThreadError(MakeErrorInfo(code, SetErrorCode(cause), text));
  return code;
}

}  // namespace dictdriver
