// State that belongs to the whole process.
#pragma once

#include <atomic>
#include <mutex>
#include <new>

namespace dictdriver::platform {

// The one `T`. It is never destroyed, because a host may still call while the process exits.
template <typename T>
T& ProcessWide() {
  alignas(T) static unsigned char storage[sizeof(T)];
  static T* const instance = new (storage) T;
  return *instance;
}

// As std::call_once, which hangs on some systems once an attempt has thrown.
class Once {
 public:
  template <typename Action>
  void Run(Action action) {
    if (done_.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(mutex_);
    if (!done_) action();
    done_ = true;
  }

 private:
  std::atomic<bool> done_ = false;
  std::mutex mutex_;
};

// A service that `Default` provides unless something has taken its place.
template <typename Service, typename Default>
class Replaceable {
 public:
  Service& Get() {
    Service* replacement = replacement_;
    return replacement ? *replacement : ProcessWide<Default>();
  }
  Service* Replace(Service* service) { return replacement_.exchange(service); }

 private:
  std::atomic<Service*> replacement_ = nullptr;
};

}  // namespace dictdriver::platform
