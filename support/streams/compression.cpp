#include "tolib/compression.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "support/streams/compression_library.h"

namespace dictdriver {
namespace {

constexpr std::chrono::milliseconds kProgressInterval(500);
constexpr TextView kExpansionLimitKey = u"ExpansionLimit";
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

}  // namespace

uint64_t ExpansionLimit() {
  const std::string setting = ToUtf8(platform::ReadSetting(platform::kSystemSection, kExpansionLimitKey));
  uint64_t mebibytes = 0;
  std::from_chars(setting.data(), setting.data() + setting.size(), mebibytes);
  const bool fits = mebibytes > 0 && mebibytes <= std::numeric_limits<uint64_t>::max() >> kMebibyteBits;
  return fits ? mebibytes << kMebibyteBits : kDefaultExpansionLimit;
}

bool ExpansionBudget::Take(size_t bytes) {
  if (bytes > left_) return false;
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
