/*
 * Builds and frees the linked records behind the host's error argument. Report clears the host's
 * pointer and then prepends, so it makes its records in reverse: detail, then the engine's
 * explanation, then the message that the host reads first. Append walks to the end of the chain
 * instead. A standard exception while a text or a record is made costs that record only, and the
 * status still goes back to the host.
 */
#include "driver/errors/error_records.h"

#include <utility>

#include "driver/errors/engine_calls.h"
#include "driver/records/block.h"
#include "platform/contracts/engine.h"
#include "platform/setting_notices.h"
#include "tolib/resource_strings.h"

namespace dictdriver::driver {
namespace {

std::optional<CString> LastDescription(engine::IErrorRecords& records) {
  int32_t count = 0;
  Attempt(records.GetRecordCount(count));
  CString description;
  for (int32_t index = 0; index < count; ++index) {
    RefPtr<IErrorInfo> record;
    // A record that cannot be had ends the loop, and the description read before it stands.
    if (!Attempt(records.GetRecord(index, record)) || !record) break;
    description = record->GetDescription();
    // One empty description discards those already read, so the caller gets no text at all.
    if (description.empty()) return std::nullopt;
  }
  return description;
}

}  // namespace

CString LoadMessage(MessageId message, TextView language) {
  return ResourceStringManager::Instance().LoadString(message, language);
}

std::optional<CString> DescribeEngineError(const RefPtr<IErrorInfo>& explanation) {
  if (!explanation) return std::nullopt;
  // An explanation that holds records is described by these alone. Only a plain one gets its
  // source in front: source "Engine" and description "Bad field" give "Engine: Bad field".
  if (const auto records = QueryInterface<engine::IErrorRecords>(explanation))
    return LastDescription(*records);
  const CString description = explanation->GetDescription();
  if (description.empty()) return std::nullopt;
  const CString source = explanation->GetSource();
  return source.empty() ? description : source + u": " + description;
}

void FreeErrorChain(DbErrorInfo* chain) noexcept {
  while (chain) {
    FreeBlock(chain->message);
    // The exchange moves `chain` on to the next record before the old one is deleted, so the link
    // is never read from freed memory.
    delete std::exchange(chain, chain->next);
  }
}

// False when `make_text` has no text to give.
template <typename MakeText>
bool ErrorReporter::Prepend(DbStatus status, MakeText make_text) const noexcept {
  try {
    // The text is made even when the host passed no chain, because the result has to tell whether
    // there was one.
    const std::optional<CString> text = make_text();
    if (text && chain_) {
      // If either allocation throws, *chain_ has not been assigned yet and the older records stay
      // linked.
      Block<char16_t> message = DupWideString(*text);
      *chain_ = new DbErrorInfo{*chain_, status, nullptr};
      (*chain_)->message = message.release();
    }
    return text.has_value();
  } catch (const std::exception&) {
    // Counts as a text, so that GetEngineErrorText does not go on to build the general record.
    return true;
  }
}

DbStatus ErrorReporter::Report(DbStatus status, MessageId message) const noexcept {
  return Report(Failure(status), message);
}

DbStatus ErrorReporter::Report(const Failure& failure, MessageId message) const noexcept {
  if (!chain_) return failure.status();
  *chain_ = nullptr;
  Prepend(failure.status(), [&] { return failure.detail(); });
  Prepend(failure.status(), [&] { return DescribeEngineError(failure.explanation()); });
  Prepend(failure.status(), [&] { return LoadMessage(message, language_); });
  return failure.status();
}

DbStatus ErrorReporter::Report(DbStatus status, MessageId message, MessageId reason) const noexcept {
  if (!chain_) return status;
  *chain_ = nullptr;
  Prepend(status, [&]() -> std::optional<CString> {
    CString text = LoadMessage(reason, language_);
    // A CString turns into a filled optional even when it is empty, so without this test a missing
    // reason would leave a blank record.
    if (text.empty()) return std::nullopt;
    return text;
  });
  Prepend(status, [&] { return LoadMessage(message, language_); });
  return status;
}

void ErrorReporter::Append(DbStatus status, TextView text) const noexcept {
  if (!chain_) return;
  // `end` is the address of a link, so one assignment serves an empty chain and a filled one. The
  // loop follows the host's pointer, which must therefore be null or a valid chain by now.
  DbErrorInfo** end = chain_;
  while (*end) end = &(*end)->next;
  try {
    Block<char16_t> message = DupWideString(text);
    *end = new DbErrorInfo{nullptr, status, nullptr};
    (*end)->message = message.release();
  } catch (const std::exception&) {
  }
}

void ErrorReporter::AppendIneffectiveSettings(DbStatus status,
                                              const std::vector<TextView>& settings) const noexcept {
  try {
    for (const TextView setting : settings) {
      if (const std::optional<CString> sentence = platform::IneffectiveSetting(setting))
        Append(status, *sentence);
    }
  } catch (const std::exception&) {
  }
}

DbStatus ErrorReporter::BuildEngineErrorRecord() const noexcept {
  Prepend(DB_FAILED, [&] { return LoadMessage(message::kEngineError, language_); });
  return DB_FAILED;
}

DbStatus ErrorReporter::GetEngineErrorText(const Failure& failure) const noexcept {
  const bool explained =
      Prepend(failure.status(), [&] { return DescribeEngineError(failure.explanation()); });
  // Without an explanation the failure's own status is replaced too: an unexplained DB_ABORTED
  // comes back as DB_FAILED.
  return explained ? failure.status() : BuildEngineErrorRecord();
}

}  // namespace dictdriver::driver
