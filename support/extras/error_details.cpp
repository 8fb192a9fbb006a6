#include "tolib/extras/error_details.h"

#include <utility>

#include "tolib/extras/storage_interfaces.h"
#include "tolib/message_format.h"
#include "tolib/resource_strings.h"

namespace dictdriver {
namespace {

constexpr MessageId kDetailsMessage = 4445;

CString Message(MessageId id, TextView argument, TextView language) {
  const CString message_template = ResourceStringManager::Instance().LoadString(id, language);
  return FormatMessageTemplate(message_template, {argument}).value_or(CString());
}

}  // namespace

CSErrorCode SetErrorWithCause(CSErrorCode code, CSErrorInfoPtr cause, TextView text) noexcept {
  SetThreadError(MakeErrorInfo(code, std::move(cause), text));
  return code;
}

CSErrorCode HResultToErrorCode(HRESULT result) {
  if (result == S_OK) return CSErrorCode::kOk;
  const bool out_of_memory = result == E_OUTOFMEMORY || result == STG_E_INSUFFICIENTMEMORY;
  return out_of_memory ? CSErrorCode::kOutOfMemory : CSErrorCode::kGeneralFailure;
}

CSErrorCode GetRootCode(const CSErrorInfoPtr& chain) {
  CSErrorCode code = CSErrorCode::kOk;
  for (const CSErrorInfo* entry = chain.get(); entry; entry = entry->next().get()) code = entry->code();
  return code;
}

const CSOleErrorInfo* FindOleErrorInfo(const CSErrorInfoPtr& chain) {
  const CSOleErrorInfo* oldest = nullptr;
  for (const CSErrorInfo* entry = chain.get(); entry; entry = entry->next().get()) {
    if (const auto* ole = dynamic_cast<const CSOleErrorInfo*>(entry)) oldest = ole;
  }
  return oldest;
}

ErrorMessage GetErrorMessage(const CSErrorInfoPtr& chain, TextView language) {
  for (const CSErrorInfo* entry = chain.get(); entry; entry = entry->next().get()) {
    CString text = Message(static_cast<MessageId>(entry->code()), entry->text(), language);
    if (text.empty()) continue;
    if (text.find(entry->text()) == CString::npos)
      text += u'\n' + Message(kDetailsMessage, entry->text(), language);
    return {entry->code(), std::move(text)};
  }
  return {};
}

}  // namespace dictdriver
