#include "formula/runtime/user_functions/morlane_library.h"

#include <atomic>
#include <mutex>

#include "platform/folders.h"
#include "tolib/error_chain.h"
#include "tolib/file_finder.h"

namespace dictdriver {
namespace {

constexpr SearchPlaces kOtherPlaces{.registry_key = u"SOFTWARE\\Vostrand\\9.0\\Pelcora",
                                    .registry_value = u"CommonFiles",
                                    .system_folders = true};

std::mutex loading_mutex;

// Owning, but without a destructor: the module must not be unloaded while the process's statics are torn
// down.
std::atomic<MorlaneLibrary*> instance;

}  // namespace

CSResult<std::unique_ptr<MorlaneLibrary>> MorlaneLibrary::Create() {
  CSResult<CString> path =
      CSFileFinder(kUserFunctionManagerFile, platform::DriverFolder(), kOtherPlaces).FindNext();
  ClearThreadError();
  if (!path) return SetError(CSErrorCode::kUserFunctionManagerMissing);

  auto library = std::make_unique<MorlaneLibrary>(std::move(*path));
  if (const CSErrorCode code = library->Load(); Failed(code)) return code;
  return library;
}

const MorlaneLibrary* MorlaneLibrary::Instance() { return instance; }

CSErrorCode MorlaneLibrary::LoadInstance() {
  const std::scoped_lock lock(loading_mutex);
  if (instance) return CSErrorCode::kOk;
  CSResult<std::unique_ptr<MorlaneLibrary>> library = Create();
  if (library) instance = library->release();
  return library.code();
}

void MorlaneLibrary::DeleteInstance() {
  const std::scoped_lock lock(loading_mutex);
  delete instance.exchange(nullptr);
}

CSErrorCode MorlaneLibrary::BindEntryPoints() {
  bool complete = true;
  const auto bind = [&]<typename Function>(Function*& entry_point, const char* name) {
    entry_point = Find<Function>(name);
    complete = complete && entry_point != nullptr;
  };
  bind(initialize, "MorlaneInitialize");
  bind(terminate, "MorlaneTerminate");
  bind(get_version, "MorlaneGetVersion");
  bind(count_functions, "MorlaneGetNUserFunctions");
  bind(look_up, "MorlaneLookUpUF");
  bind(load_text, "MorlaneLoadUFText");
  bind(load_module_name, "MorlaneLoadUFModuleName");
  bind(load_template, "MorlaneLoadUFTemplate");
  bind(free_string, "MorlaneFreeString");
  bind(count_libraries_in_use, "MorlaneGetNInUseUFLs");
  bind(get_function_info, "MorlaneGetFunctionInfo");
  bind(using_function, "MorlaneUsingFunction");
  bind(not_using_function, "MorlaneNotUsingFunction");
  bind(describe_library_in_use, "MorlaneGetNthInUseUFLInfo");
  bind(call_entry, "MorlaneCallUFEntry");
  bind(call_mem_calc, "MorlaneCallUFMemCalc");
  bind(start_job, "MorlaneStartJob");
  bind(end_job, "MorlaneEndJob");
  bind(save_state, "MorlaneSaveUFLState");
  bind(restore_state, "MorlaneRestoreUFLState");
  bind(error_handler, "MorlaneErrorHandler");
  bind(get_to_words_status, "MorlaneGetQVToWordsDLLLoadStatus");
  bind(translate_number_to_words, "MorlaneTranslateNumberToWordsUnicode");
  if (complete) return CSErrorCode::kOk;
  return SetError(CSErrorCode::kUserFunctionEntryPointMissing, CSErrorCode::kOk, GetPath());
}

}  // namespace dictdriver
