#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace dictdriver {

// Holds one reference to an object that counts its own, through AddRef() and Release().
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}

  // Adds a reference.
  explicit RefPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }

  // Takes over a reference that the caller already holds.
  static RefPtr Adopt(T* object) {
    RefPtr result;
    result.object_ = object;
    return result;
  }

  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(other.Detach()) {}

  template <typename U>
  requires std::convertible_to<U*, T*> RefPtr(RefPtr<U> other) : object_(other.Detach()) {}

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  ~RefPtr() {
    if (object_) object_->Release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const RefPtr&) const = default;

  // Hands the reference to the caller.
  [[nodiscard]] T* Detach() { return std::exchange(object_, nullptr); }

 private:
  T* object_ = nullptr;
};

// For classes whose count starts at 0.
template <typename T, typename... Args>
RefPtr<T> MakeRef(Args&&... args) {
  return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace dictdriver
