#include "driver/errors/failure.h"

namespace dictdriver::driver {
namespace {

class DriverExplanation : public Implements<IErrorInfo> {
 public:
  explicit DriverExplanation(TextView description) : description_(description) {}

  CString GetSource() const override { return {}; }
  CString GetDescription() const override { return description_; }

 private:
  CString description_;
};

}  // namespace

Failure Failure::Explained(DbStatus status, TextView description) {
  return Failure(status, MakeRef<DriverExplanation>(description));
}

}  // namespace dictdriver::driver
