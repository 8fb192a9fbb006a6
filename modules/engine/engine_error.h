// Inside the engine a failure is an exception. The interface turns it into a result and error information.
#pragma once

#include <stdexcept>
#include <string>

#include "dictdriver/automation.h"

namespace dictdriver::engine {

// The description is UTF-8, and is written for the user.
class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& description, HRESULT result = E_FAIL)
      : std::runtime_error(description), result_(result) {}

  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

// Leaves the description as the calling thread's error information, and answers the result.
HRESULT Report(const EngineError& error);

template <typename Action>
HRESULT Reporting(const Action& action) {
  try {
    action();
    return S_OK;
  } catch (const EngineError& error) {
    return Report(error);
  }
}

}  // namespace dictdriver::engine
