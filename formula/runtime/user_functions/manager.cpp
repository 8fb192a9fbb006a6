#include "formula/runtime/user_functions/manager.h"

#include <memory>

#include "formula/core/runtime_error.h"
#include "formula/runtime/user_functions/morlane_library.h"
#include "tolib/text_util.h"

namespace dictdriver {

uint16_t UFGetNUserFunctions() {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  return manager ? static_cast<uint16_t>(manager->count_functions()) : 0;
}

std::optional<uint16_t> UFLookUpFunction(TextView name) {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  uint16_t index = 0;
  if (!manager || static_cast<uint16_t>(manager->look_up(CString(name).c_str(), &index)) == 0)
    return std::nullopt;
  return index;
}

const UFFunctionInfo* UFGetFunctionInfo(uint16_t index) {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  return manager ? manager->get_function_info(index) : nullptr;
}

UFCallStatus UFCallEntry(uint16_t index, UFCallRecord& call) {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  return manager ? manager->call_entry(index, &call) : UF_FAILED;
}

bool UFCallMemCalc(uint16_t index, UFMemCalcRecord& room) {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  return manager && manager->call_mem_calc(index, &room) == 0;
}

CString UFGetErrorText(const UFCallRecord& call, UFCallStatus status) {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  return manager ? manager->TakeText(manager->error_handler, &call, status) : CString();
}

CSErrorCode UFStatusToErrorCode(UFCallStatus status) {
  switch (status) {
    case UF_OK: return CSErrorCode::kOk;
    case UF_FAILED: return FLRuntimeError::kUserFunctionFailed;
    case UF_OUT_OF_MEMORY: return CSErrorCode::kOutOfMemory;
    case UF_STRING_TOO_LONG: return FLRuntimeError::kStringTooLong;
    case UF_DIVISION_BY_ZERO: return FLRuntimeError::kDivisionByZero;
    case UF_BAD_ARRAY_SUBSCRIPT: return FLRuntimeError::kArraySubscript;
    case UF_BAD_STRING_SUBSCRIPT: return FLRuntimeError::kStringSubscript;
  }
  return FLRuntimeError::kEvaluationFailed;
}

CSErrorCode UFGetToWordsStatus() {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  return manager ? CSErrorCode{manager->get_to_words_status()} : CSErrorCode::kToWordsModuleMissing;
}

std::optional<CString> UFTranslateNumberToWords(double number, uint32_t decimals, UFWordsForm form) {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  if (!manager) return std::nullopt;
  const std::unique_ptr<DbGlobalMemory, decltype(&GlobalFree)> block(
      manager->translate_number_to_words(number, decimals, form), GlobalFree);
  const auto* words = static_cast<const char16_t*>(GlobalLock(block.get()));
  if (!words) return std::nullopt;
  return CString(UpToNul({words, GlobalSize(block.get()) / sizeof(char16_t)}));
}

void UFDeleteManager() { MorlaneLibrary::DeleteInstance(); }

}  // namespace dictdriver
