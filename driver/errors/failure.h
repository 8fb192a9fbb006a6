// How the driver gives up. An operation that cannot go on throws a Failure, and the export turns it into a
// status. Only what happens for every row answers with a status directly.
#pragma once

#include <exception>
#include <optional>
#include <utility>

#include "dictdriver/status.h"
#include "platform/error_info.h"

namespace dictdriver::driver {

class Failure : public std::exception {
 public:
  explicit Failure(DbStatus status, RefPtr<IErrorInfo> explanation = nullptr)
      : status_(status), explanation_(std::move(explanation)) {}

  // A failure of the driver's own, which it explains as the query engine explains one of its calls: the host
  // gets `description` after the message of the export, and then `detail`, when there is one, in a record of
  // its own.
  static Failure Explained(DbStatus status, TextView description, std::optional<CString> detail = {});

  const char* what() const noexcept override { return "a driver operation failed"; }

  DbStatus status() const { return status_; }
  // What the query engine had to say about it, or null.
  const RefPtr<IErrorInfo>& explanation() const { return explanation_; }
  const std::optional<CString>& detail() const { return detail_; }

  // The same explanation, told with another status.
  Failure WithStatus(DbStatus status) const {
    Failure changed = *this;
    changed.status_ = status;
    return changed;
  }

 private:
  DbStatus status_;
  RefPtr<IErrorInfo> explanation_;
  std::optional<CString> detail_;
};

inline void Require(bool condition, DbStatus status = DB_FAILED) {
  if (!condition) throw Failure(status);
}

template <typename T>
T& Required(T* object) {
  Require(object != nullptr);
  return *object;
}

// Keeps the engine's explanation of a failure, but tells the host no more than DB_FAILED.
template <typename Step>
void WithPlainFailure(Step step) {
  try {
    step();
  } catch (const Failure& failure) {
    if (failure.status() == DB_OUT_OF_MEMORY) throw;
    throw failure.WithStatus(DB_FAILED);
  }
}

// For a step that the caller can do without. Running out of memory is never passed over in this way.
template <typename Step>
DbStatus StatusOf(Step step) {
  try {
    step();
    return DB_OK;
  } catch (const Failure& failure) {
    if (failure.status() == DB_OUT_OF_MEMORY) throw;
    return failure.status();
  }
}

}  // namespace dictdriver::driver
