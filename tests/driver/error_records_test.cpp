/*
 * Checks how a failure in the engine becomes the chain of error records that a host reads. The
 * tests set the platform's error info and then fail on purpose, because the explanation travels
 * beside the status code and has to end up with the right failure. The fixture keeps the head of
 * the chain and prints each record as its status and message.
 */
#include "driver/errors/error_records.h"

#include <gmock/gmock.h>

#include "tests/driver/driver_fixture.h"

namespace dictdriver::driver {
namespace {

using testing::ElementsAre;

RefPtr<IErrorInfo> Explanation(TextView source, TextView description) {
  platform::SetErrorInfo(source, description);
  // Taking the error info out again leaves none behind for a later failure to pick up.
  return platform::TakeErrorInfo();
}

class SeveralErrors final : public Implements<engine::IErrorRecords> {
 public:
  SeveralErrors(TextView first, TextView second) : descriptions_{first, second} {}

  // Neither text may reach the chain: where there are records, the description comes from them.
  CString GetSource() const override { return u"unused"; }
  CString GetDescription() const override { return u"unused"; }
  HRESULT GetRecordCount(int32_t& count) override {
    count = std::size(descriptions_);
    return S_OK;
  }
  HRESULT GetRecord(int32_t index, RefPtr<IErrorInfo>& record) override {
    record = Explanation(u"unused", descriptions_[index]);
    return S_OK;
  }

 private:
  TextView descriptions_[2];
};

class ErrorRecords : public DriverTest {
 protected:
  ~ErrorRecords() override { FreeErrorChain(chain_); }

  std::vector<std::string> Chain() const {
    std::vector<std::string> lines;
    for (const DbErrorInfo* error = chain_; error; error = error->next) {
      lines.push_back(std::to_string(error->status) + " " + ToUtf8(error->message));
    }
    return lines;
  }

  DbErrorInfo* chain_ = nullptr;
  const ErrorReporter errors_{&chain_};
};

TEST_F(ErrorRecords, TheEnginesExplanationFollowsTheMessage) {
  // A head left from an earlier call is replaced. It is a local variable here, so it must not be
  // freed either.
  DbErrorInfo stale{};
  chain_ = &stale;
  const DbStatus status = errors_.Run(message::kBuildQueryFailed, [] {
    platform::SetErrorInfo(u"engine", u"no such column");
    Check(E_ABORT);
  });
  EXPECT_EQ(status, DB_ABORTED);
  EXPECT_THAT(Chain(), ElementsAre("20 Error building query", "20 engine: no such column"));
}

TEST_F(ErrorRecords, AFailureThatWasPassedOverExplainsNoLaterOne) {
  errors_.Run(message::kBuildQueryFailed, [] {
    platform::SetErrorInfo(u"engine", u"harmless");
    // The failure is ignored, but its error info has to go with it, or "harmless" would explain
    // the E_UNEXPECTED below.
    Attempt(E_FAIL);
    Check(E_UNEXPECTED);
  });
  EXPECT_THAT(Chain(), ElementsAre("11 Error building query"));
  // Running out of memory is not passed over: it leaves both Attempt and StatusOf as an exception.
  EXPECT_THROW(StatusOf([] { Attempt(E_OUTOFMEMORY); }), Failure);
}

TEST_F(ErrorRecords, EngineTextsGoInFrontOfTheChain) {
  const auto report = [&](RefPtr<IErrorInfo> explanation) {
    return errors_.GetEngineErrorText(Failure(DB_ABORTED, std::move(explanation)));
  };
  EXPECT_EQ(report(Explanation(u"", u"alone")), DB_ABORTED);
  EXPECT_EQ(report(Explanation(u"source", u"")), DB_FAILED);
  EXPECT_EQ(report(MakeRef<SeveralErrors>(u"first", u"second")), DB_ABORTED);
  EXPECT_EQ(report(MakeRef<SeveralErrors>(u"first", u"")), DB_FAILED);
  // The newest report comes first. Of several records the last one counts, so "first" never shows,
  // and a report whose last description is empty adds nothing and answers DB_FAILED.
  EXPECT_THAT(Chain(), ElementsAre("11 Query engine returned error", "20 second",
                                   "11 Query engine returned error", "20 alone"));
  EXPECT_EQ(ErrorReporter(nullptr).GetEngineErrorText(Failure(DB_ABORTED, Explanation(u"", u"x"))),
            DB_ABORTED);
}

}  // namespace
}  // namespace dictdriver::driver
