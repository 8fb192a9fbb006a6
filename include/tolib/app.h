#pragma once

#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "tolib/error_chain.h"

namespace dictdriver {

class CSLibrary;

// What the library keeps for one of the host's threads. Only that thread touches it.
struct CSThreadContext {
  CSErrorInfoPtr error;
};

// The application object: the contexts of the calling threads, and the modules that are loaded. It owns the
// contexts rather than leaving them in thread-local storage, so that nothing outlives the library in a thread
// of the host. Any thread may call it.
class CSApp {
 public:
  static CSApp& Instance();

  // Attaching again only clears the thread's error chain. False when memory runs out.
  bool AttachThread() noexcept;
  void DetachThread() noexcept;
  // Also ends the threads that an error attached. No other thread may be inside the library.
  void DetachAllThreads() noexcept;
  // Null when the calling thread is not attached.
  CSThreadContext* GetThreadContext() noexcept;

  // The libraries are borrowed: their owners unload them.
  void RegisterLibrary(const CSLibrary& library);
  void UnregisterLibrary(const CSLibrary& library) noexcept;
  bool IsRegistered(const CSLibrary& library) const;

  // The name under which the machine keeps defaults for the profile. The driver has none.
  CString GetRegistryKey() const;
  void SetRegistryKey(TextView key);

 private:
  mutable std::mutex mutex_;
  std::map<std::thread::id, CSThreadContext> contexts_;
  CString registry_key_;
  std::list<const CSLibrary*> libraries_;
};

}  // namespace dictdriver
