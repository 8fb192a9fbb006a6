/*
 * Wraps a text of the driver's own in an IErrorInfo, so that ErrorReporter handles it just like an
 * explanation from the engine.
 */
#include "driver/errors/failure.h"

namespace dictdriver::driver {
namespace {

class DriverExplanation : public Implements<IErrorInfo> {
 public:
  explicit DriverExplanation(TextView description) : description_(description) {}

  // With an empty source, DescribeEngineError gives the description without a "source: " prefix.
  CString GetSource() const override { return {}; }
  CString GetDescription() const override { return description_; }

 private:
  CString description_;
};

}  // namespace

Failure Failure::Explained(DbStatus status, TextView description, std::optional<CString> detail) {
  Failure failure(status, MakeRef<DriverExplanation>(description));
  failure.detail_ = std::move(detail);
  return failure;
}

}  // namespace dictdriver::driver
