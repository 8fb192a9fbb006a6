// The messages that a failing export leaves for the host's user.
#pragma once

#include <new>
#include <optional>
#include <vector>

#include "dictdriver/status.h"
#include "driver/errors/failure.h"
#include "platform/text.h"
#include "tolib/driver_texts.h"

namespace dictdriver::driver {

// The text of a message in a language; the empty language is the driver's own.
CString LoadMessage(MessageId message, TextView language = {});

// "Source: description", or the last description of several. Nothing when the engine left none.
std::optional<CString> DescribeEngineError(const RefPtr<IErrorInfo>& explanation);

void FreeErrorChain(DbErrorInfo* chain) noexcept;

// The host's error argument, which may be null, and the language that its user reads. Every operation
// answers the status for the export to return, and does without a record that it cannot allocate.
class ErrorReporter {
 public:
  explicit ErrorReporter(DbErrorInfo** chain, TextView language = {}) : chain_(chain), language_(language) {}

  // These replace the host's pointer without freeing what it held: hosts do not always initialise it.
  DbStatus Report(DbStatus status, MessageId message) const noexcept;
  // The engine's explanation follows the message.
  DbStatus Report(const Failure& failure, MessageId message) const noexcept;
  // So does the text of `reason`, when the language has one.
  DbStatus Report(DbStatus status, MessageId message, MessageId reason) const noexcept;

  // Leaves a single record, with the text that `describe` makes; none when memory runs out for it.
  template <typename Describe>
  DbStatus Explain(DbStatus status, Describe describe) const noexcept {
    if (!chain_) return status;
    *chain_ = nullptr;
    try {
      Append(status, describe());
    } catch (const std::exception&) {
      // The status tells enough.
    }
    return status;
  }

  // Puts a record at the end of the host's chain, after those that a Report left there.
  void Append(DbStatus status, TextView text) const noexcept;
  // Appends a record for each of `settings` that stands without effect (platform/setting_notices.h), since
  // it may be what made `status` fail.
  void AppendIneffectiveSettings(DbStatus status, const std::vector<TextView>& settings) const noexcept;

  // These put a record in front of the host's chain.
  DbStatus BuildEngineErrorRecord() const noexcept;
  DbStatus GetEngineErrorText(const Failure& failure) const noexcept;

  // Runs `step`, and reports its failure under `message`.
  template <typename Step>
  DbStatus Run(MessageId message, Step step) const {
    try {
      step();
      return DB_OK;
    } catch (const Failure& failure) {
      return Report(failure, message);
    } catch (const std::bad_alloc&) {
      return Report(DB_OUT_OF_MEMORY, message);
    }
  }

 private:
  template <typename MakeText>
  bool Prepend(DbStatus status, MakeText make_text) const noexcept;

  DbErrorInfo** chain_;
  TextView language_;
};

}  // namespace dictdriver::driver
