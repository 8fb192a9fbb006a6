#include "driver/lifetime.h"

#include <cstddef>
#include <mutex>

#include "dictionary/model/open_dictionaries.h"
#include "dictionary/model/process_settings.h"
#include "formula/runtime/user_functions/manager.h"
#include "platform/error_info.h"
#include "platform/temporary_files.h"
#include "tolib/app.h"
#include "tolib/compression.h"
#include "tolib/resource_strings.h"

namespace dictdriver::driver {
namespace {

constinit std::mutex initialisation_lock;
constinit size_t client_count = 0;

}  // namespace

void AddClient(const DbInitInfo* info) {
  const std::lock_guard lock(initialisation_lock);
  if (info) SetProcessSettings({info->runtimeLocationMode, info->threadSafe != 0});
  if (client_count++ > 0) return;
  CSApp::Instance().AttachThread();
  InitOpenDictionaryList();
  ResourceStringManager::Instance().Initialize();
}

void RemoveClient() {
  const std::lock_guard lock(initialisation_lock);
  if (client_count == 0 || --client_count > 0) return;
  ResourceStringManager::Instance().UnloadAll();
  TermOpenDictionaryList();
  UFDeleteManager();
  UnloadCompressionLibrary();
  platform::SetErrorInfo(nullptr);
  platform::RemoveTemporaryFolder();
  CSApp::Instance().DetachAllThreads();
}

}  // namespace dictdriver::driver
