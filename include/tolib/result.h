#pragma once

#include <cassert>
#include <concepts>
#include <optional>
#include <utility>

#include "tolib/error_code.h"

namespace dictdriver {

// A value, or the code that says why there is none. A function returns either one as it stands.
template <typename T>
class [[nodiscard]] CSResult {
 public:
  template <std::convertible_to<T> U = T>
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the constraint keeps copies out
  CSResult(U&& value) : value_(std::in_place, std::forward<U>(value)) {}
  CSResult(CSErrorCode failure) : code_(failure) { assert(Failed(failure)); }

  explicit operator bool() const { return value_.has_value(); }
  // kOk exactly when there is a value.
  CSErrorCode code() const { return code_; }

  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  CSErrorCode code_ = CSErrorCode::kOk;
};

}  // namespace dictdriver
