#include "formula/runtime/user_functions/library_services.h"

#include "formula/runtime/user_functions/manager.h"
#include "formula/runtime/user_functions/morlane_library.h"
#include "tolib/error_chain.h"

namespace dictdriver {
namespace {

CString LoadText(decltype(MorlaneLoadUFText)* MorlaneLibrary::*entry_point, uint16_t index) {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  return manager ? manager->TakeText(manager->*entry_point, index) : CString();
}

}  // namespace

uint16_t UFGetNInUseLibraries() {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  return manager ? static_cast<uint16_t>(manager->count_libraries_in_use()) : 0;
}

CString UFLoadFunctionText(uint16_t index) { return LoadText(&MorlaneLibrary::load_text, index); }
CString UFLoadFunctionTemplate(uint16_t index) { return LoadText(&MorlaneLibrary::load_template, index); }
CString UFLoadModuleName(uint16_t index) { return LoadText(&MorlaneLibrary::load_module_name, index); }

CSErrorCode UFSaveState(uint32_t job, uint32_t checkpoint, uint32_t context, uint32_t options) {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  return UFStatusToError(manager ? manager->save_state(job, checkpoint, context, options) : UF_OK);
}

CSErrorCode UFRestoreState(uint32_t job, uint32_t checkpoint, uint32_t context) {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  return UFStatusToError(manager ? manager->restore_state(job, checkpoint, context) : UF_OK);
}

CSErrorCode UFStatusToError(UFCallStatus status) {
  return status == UF_OK ? CSErrorCode::kOk : SetError(UFStatusToErrorCode(status));
}

}  // namespace dictdriver
