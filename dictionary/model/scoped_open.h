#pragma once

namespace dictdriver {

// Holds a table or a link open, if it can be opened.
template <typename Openable>
class ScopedOpen {
 public:
  explicit ScopedOpen(Openable& object) : object_(object), open_(object.Open()) {}
  ScopedOpen(const ScopedOpen&) = delete;
  ScopedOpen& operator=(const ScopedOpen&) = delete;
  ~ScopedOpen() {
    if (open_) object_.Close();
  }

  explicit operator bool() const { return open_; }

 private:
  Openable& object_;
  bool open_;
};

}  // namespace dictdriver
