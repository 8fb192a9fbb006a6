/*
 * Collects names from a non-blocking inotify descriptor, which the constructor opens and the
 * destructor closes; each call of NewNames empties the kernel's queue.
 */
#include "fuzz/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace dictdriver::fuzz {

FolderWatch::FolderWatch(const std::string& folder) : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (descriptor_ < 0 || inotify_add_watch(descriptor_, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
    // The reason is copied first, since close may change errno. The destructor does not run after
    // a throw here, so the descriptor is closed by hand.
    const std::string reason = std::strerror(errno);
    if (descriptor_ >= 0) close(descriptor_);
    throw std::runtime_error("cannot watch " + folder + ": " + reason);
  }
}

FolderWatch::~FolderWatch() { close(descriptor_); }

std::vector<std::string> FolderWatch::NewNames() {
  std::vector<std::string> names;
  alignas(inotify_event) std::array<char, 4096> buffer;
  // With the queue empty, read gives -1 at once instead of waiting, and the loop ends.
  for (ssize_t count; (count = read(descriptor_, buffer.data(), buffer.size())) > 0;) {
    for (ssize_t at = 0; at < count;) {
      inotify_event event;
      std::memcpy(&event, buffer.data() + at, sizeof event);
      const char* const name = buffer.data() + at + sizeof event;
      // The kernel drops what does not fit in its queue, and says so.
      names.emplace_back(event.mask & IN_Q_OVERFLOW ? "(more than the watch could keep)"
                                                    : std::string(name, strnlen(name, event.len)));
      // Events vary in length: len counts the name with its padding of zeros.
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
  return names;
}

}  // namespace dictdriver::fuzz
