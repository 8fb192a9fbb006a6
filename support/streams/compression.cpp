#include "tolib/compression.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/setting_notices.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "support/streams/compression_library.h"

namespace dictdriver {
namespace {

constexpr std::chrono::milliseconds kProgressInterval(500);
constexpr unsigned kMebibyteBits = 20;

enum class RunState { kContinues, kEnded, kBroken };

// Bytes that are no record end a run like any other tag, unless they begin with the run's own.
RunState LookAtRun(CSRecordStream& stream, RecordTag tag) {
  const CSResult<RecordHeader> header = stream.PeekHeader();
  if (header) return header->tag == tag ? RunState::kContinues : RunState::kEnded;
  const bool ended = header.code() == CSErrorCode::kEndOfFile ||
                     (header.code() == CSErrorCode::kBadRecord && stream.PeekTag() != tag);
  return ended ? RunState::kEnded : RunState::kBroken;
}

// A plain positive number of MiB, with or without a fraction, to the byte below; nullopt for anything else,
// and for a number whose bytes would not fit.
std::optional<uint64_t> ParseMebibytes(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);

  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto is_digits = [](std::string_view part) {
    return std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.size() + fraction.size() == 0 || !is_digits(whole) || !is_digits(fraction)) return std::nullopt;

  uint64_t mebibytes = 0;
  if (!whole.empty() &&
      std::from_chars(whole.data(), whole.data() + whole.size(), mebibytes).ec != std::errc())
    return std::nullopt;
  if (mebibytes > std::numeric_limits<uint64_t>::max() >> kMebibyteBits) return std::nullopt;
  // Digits past the twelfth are worth less than a millionth of a byte.
  constexpr size_t kFractionDigits = 12;
  uint64_t numerator = 0;
  uint64_t denominator = 1;
  for (const char digit : fraction.substr(0, kFractionDigits)) {
    numerator = numerator * 10 + static_cast<uint64_t>(digit - '0');
    denominator *= 10;
  }
  const bool is_zero = mebibytes == 0 && fraction.find_first_not_of('0') == std::string_view::npos;
  if (is_zero) return std::nullopt;
  // A positive number is honoured however small: a limit of no bytes would be none.
  return std::max<uint64_t>((mebibytes << kMebibyteBits) + (numerator << kMebibyteBits) / denominator, 1);
}

}  // namespace

uint64_t ExpansionLimit() {
  const CString setting = platform::ReadSetting(platform::kSystemSection, kExpansionLimitSetting);
  const std::optional<uint64_t> limit = ParseMebibytes(ToUtf8(setting));
  if (limit || setting.empty()) {
    platform::ClearIneffectiveSetting(kExpansionLimitSetting);
  } else {
    platform::NoteIneffectiveSetting(
        kExpansionLimitSetting,
        platform::SettingPlace(platform::kSystemSection, kExpansionLimitSetting, setting) +
            u" is no plain number of MiB, so the default of " +
            IntegerText(static_cast<int64_t>(kDefaultExpansionLimit >> kMebibyteBits)) + u" MiB holds.");
  }
  return limit.value_or(kDefaultExpansionLimit);
}

bool ExpansionBudget::Take(size_t bytes) {
  if (bytes > left_) {
    ran_out_ = true;
    return false;
  }
  left_ -= bytes;
  return true;
}

ExpansionProgress::ExpansionProgress() : last_report_(platform::GetClock().Ticks()) {}

void ExpansionProgress::Add(size_t compressed_bytes) {
  total_ += compressed_bytes;
  const std::chrono::milliseconds now = platform::GetClock().Ticks();
  if (now - last_report_ < kProgressInterval) return;
  last_report_ = now;
  OnProgress(total_);
}

bool CompressBufferToRecord(CSRecordStream& stream, RecordTag tag, ByteView block) {
  Bytes compressed;
  return CompressWithLibrary(block, compressed, kMaxRecordLength) &&
         !Failed(stream.WriteRecord(tag, compressed));
}

bool CompressFileToRecords(CSRecordStream& stream, RecordTag tag, CSFileBase& source) {
  if (!LoadCompressionLibrary()) return false;
  Bytes chunk(kCompressionChunkSize);
  while (true) {
    const CSResult<size_t> count = source.Read(chunk);
    if (!count) return count.code() == CSErrorCode::kEndOfFile;
    if (!CompressBufferToRecord(stream, tag, ByteView(chunk).first(*count))) return false;
    if (*count < chunk.size()) return true;
  }
}

bool ExpandRecordsToFile(CSRecordStream& stream, RecordTag tag, CSFileBase& sink, ExpansionBudget& budget,
                         ExpansionProgress* progress) {
  if (!LoadCompressionLibrary()) return false;
  Bytes chunk;
  bool expanded_any = false;
  RunState state = LookAtRun(stream, tag);
  for (; state == RunState::kContinues; state = LookAtRun(stream, tag)) {
    const CSResult<Record> record = stream.ReadRecord();
    if (!record) return false;
    // An empty record closes the run. Chunks behind it would be lost.
    if (record->data.empty()) return expanded_any && LookAtRun(stream, tag) == RunState::kEnded;
    if (progress) progress->Add(record->data.size());
    if (!ExpandWithLibrary(record->data, chunk, kCompressionChunkSize) || !budget.Take(chunk.size()) ||
        Failed(sink.Write(chunk))) {
      return false;
    }
    expanded_any = true;
  }
  return expanded_any && state == RunState::kEnded;
}

}  // namespace dictdriver
