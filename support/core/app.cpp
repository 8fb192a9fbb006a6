#include "tolib/app.h"

#include <algorithm>
#include <new>

namespace dictdriver {
namespace {

// Built first and so destroyed last: module holders with static storage still unregister while the library
// unloads.
[[gnu::init_priority(101)]] CSApp the_app;

}  // namespace

CSApp& CSApp::Instance() { return the_app; }

bool CSApp::AttachThread() noexcept {
  const std::lock_guard lock(mutex_);
  try {
    contexts_[std::this_thread::get_id()].error.reset();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void CSApp::DetachThread() noexcept {
  const std::lock_guard lock(mutex_);
  contexts_.erase(std::this_thread::get_id());
}

void CSApp::DetachAllThreads() noexcept {
  const std::lock_guard lock(mutex_);
  contexts_.clear();
}

CSThreadContext* CSApp::GetThreadContext() noexcept {
  const std::lock_guard lock(mutex_);
  const auto found = contexts_.find(std::this_thread::get_id());
  return found == contexts_.end() ? nullptr : &found->second;
}

void CSApp::RegisterLibrary(const CSLibrary& library) {
  const std::lock_guard lock(mutex_);
  libraries_.push_back(&library);
}

void CSApp::UnregisterLibrary(const CSLibrary& library) noexcept {
  const std::lock_guard lock(mutex_);
  libraries_.remove(&library);
}

CString CSApp::GetRegistryKey() const {
  const std::lock_guard lock(mutex_);
  return registry_key_;
}

void CSApp::SetRegistryKey(TextView key) {
  const std::lock_guard lock(mutex_);
  registry_key_ = key;
}

bool CSApp::IsRegistered(const CSLibrary& library) const {
  const std::lock_guard lock(mutex_);
  return std::ranges::find(libraries_, &library) != libraries_.end();
}

}  // namespace dictdriver
