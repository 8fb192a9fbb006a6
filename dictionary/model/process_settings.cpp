#include "dictionary/model/process_settings.h"

#include <atomic>

namespace dictdriver {
namespace {

std::atomic<DbRuntimeLocation> runtime_location_mode = DB_LOCATION_DEFAULT;
std::atomic<bool> thread_safe = false;

}  // namespace

ProcessSettings GetProcessSettings() { return {runtime_location_mode, thread_safe}; }

void SetProcessSettings(ProcessSettings settings) {
  runtime_location_mode = settings.runtime_location_mode;
  thread_safe = settings.thread_safe;
}

}  // namespace dictdriver
