// Files kept inside a record stream: a run of records of one tag, each the imploded form of the next chunk.
// A failure leaves its reason on the thread's error chain where a file or a stream recorded one.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bytes.h"
#include "platform/text.h"
#include "tolib/file_base.h"
#include "tolib/record_stream.h"

namespace dictdriver {

// Writers cut a file into chunks of this size, so a record that expands to more is damage.
inline constexpr size_t kCompressionChunkSize = 32760;

// What the expansion of one dictionary file, or of the copy of one in logon data, may write in all, unless
// the settings say otherwise. A real dictionary stays far below it (docs/settings.md); a damaged or hostile
// one that would expand without end stops there.
inline constexpr uint64_t kDefaultExpansionLimit = uint64_t{256} << 20;
// The limit of the settings: ExpansionLimit in [System], in MiB, or else the default.
inline constexpr TextView kExpansionLimitSetting = u"ExpansionLimit";
uint64_t ExpansionLimit();

// What the expansions of one file may still write.
class ExpansionBudget {
 public:
  explicit ExpansionBudget(uint64_t limit = ExpansionLimit()) : left_(limit) {}

  // False, and nothing taken, when that is more than is left.
  bool Take(size_t bytes);
  uint64_t left() const { return left_; }
  // Whether it has refused a Take, which is what tells an expansion that ran out from a damaged one.
  bool RanOut() const { return ran_out_; }

 private:
  uint64_t left_;
  bool ran_out_ = false;
};

// The source from its position to its end. An empty source gives no record.
bool CompressFileToRecords(CSRecordStream& stream, RecordTag tag, CSFileBase& source);
// One block, of at most kCompressionChunkSize bytes, as one record.
bool CompressBufferToRecord(CSRecordStream& stream, RecordTag tag, ByteView block);

// Hears, at most twice a second, how many compressed bytes were read by the expansions that it was given to.
class ExpansionProgress {
 public:
  ExpansionProgress();
  virtual ~ExpansionProgress() = default;

  void Add(size_t compressed_bytes);

 private:
  virtual void OnProgress(uint64_t total) = 0;

  uint64_t total_ = 0;
  std::chrono::milliseconds last_report_;
};

// The records of one tag, expanded and joined, out of `budget`. Leaves the stream at the first record with
// another tag. Fails when there is none, when one of them is cut short or expands to more than a chunk, or
// when the budget runs out; the sink then holds what came before, which the budget covers.
bool ExpandRecordsToFile(CSRecordStream& stream, RecordTag tag, CSFileBase& sink, ExpansionBudget& budget,
                         ExpansionProgress* progress = nullptr);

// The operations above load the compression module themselves. One that was found but did not load is tried
// again by the next call, since what kept it from loading may have passed; the user is told of it once until
// it has been unloaded. Any thread may call these.
bool LoadCompressionLibrary();
void UnloadCompressionLibrary() noexcept;
// Where the module is sought, in the order of the search.
std::vector<CString> CompressionModuleFolders();

}  // namespace dictdriver
