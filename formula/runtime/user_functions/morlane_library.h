#pragma once

#include <memory>

#include "platform/contracts/user_functions.h"
#include "tolib/library.h"
#include "tolib/result.h"

namespace dictdriver {

// The user function manager module, with all of its entry points bound.
class MorlaneLibrary final : public CSLibrary {
 public:
  // Searches the driver's folder, the common files folder and the system's folders, in that order.
  static CSResult<std::unique_ptr<MorlaneLibrary>> Create();

  // The process's one manager; null until LoadInstance succeeds, and again after DeleteInstance.
  static const MorlaneLibrary* Instance();
  // Does nothing when there is one already. A failure is not remembered.
  static CSErrorCode LoadInstance();
  static void DeleteInstance();

  using CSLibrary::CSLibrary;

  decltype(MorlaneInitialize)* initialize = nullptr;
  decltype(MorlaneTerminate)* terminate = nullptr;
  decltype(MorlaneGetVersion)* get_version = nullptr;
  decltype(MorlaneGetNUserFunctions)* count_functions = nullptr;
  decltype(MorlaneLookUpUF)* look_up = nullptr;
  decltype(MorlaneLoadUFText)* load_text = nullptr;
  decltype(MorlaneLoadUFModuleName)* load_module_name = nullptr;
  decltype(MorlaneLoadUFTemplate)* load_template = nullptr;
  decltype(MorlaneFreeString)* free_string = nullptr;
  decltype(MorlaneGetNInUseUFLs)* count_libraries_in_use = nullptr;
  decltype(MorlaneGetFunctionInfo)* get_function_info = nullptr;
  decltype(MorlaneUsingFunction)* using_function = nullptr;
  decltype(MorlaneNotUsingFunction)* not_using_function = nullptr;
  decltype(MorlaneGetNthInUseUFLInfo)* describe_library_in_use = nullptr;
  decltype(MorlaneCallUFEntry)* call_entry = nullptr;
  decltype(MorlaneCallUFMemCalc)* call_mem_calc = nullptr;
  decltype(MorlaneStartJob)* start_job = nullptr;
  decltype(MorlaneEndJob)* end_job = nullptr;
  decltype(MorlaneSaveUFLState)* save_state = nullptr;
  decltype(MorlaneRestoreUFLState)* restore_state = nullptr;
  decltype(MorlaneErrorHandler)* error_handler = nullptr;
  decltype(MorlaneGetQVToWordsDLLLoadStatus)* get_to_words_status = nullptr;
  decltype(MorlaneTranslateNumberToWordsUnicode)* translate_number_to_words = nullptr;

  // A copy of the text that `load` hands out through its last argument; empty for a null one.
  template <typename EntryPoint, typename... Arguments>
  CString TakeText(EntryPoint* load, Arguments... arguments) const {
    char16_t* text = nullptr;
    load(arguments..., &text);
    const std::unique_ptr<char16_t*, decltype(free_string)> give_back(&text, free_string);
    return CString(ViewOf(text));
  }

 private:
  CSErrorCode OnLoad() override { return BindEntryPoints(); }
  CSErrorCode BindEntryPoints();
};

}  // namespace dictdriver
