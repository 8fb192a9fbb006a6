/*
 * Unpacks a container into the files of its tables, one run of records for each file.
 * ExtractContainer walks the fixed list of table files, derives tag and file name from the same
 * entry, and expands each run through a sink that remembers failed writes. Damage ends the
 * extraction unless the file is one that may be lost; then the rest of its run is skipped so that
 * the next tag lines up. A security table left without its index or memo is dealt with after the
 * loop.
 */
#include "dictionary/storage/container.h"

#include "dictionary/storage/security_table.h"
#include "tolib/compression.h"
#include "tolib/file.h"
#include "tolib/file_record_stream.h"

namespace dictdriver {
namespace {

constexpr DictionaryStreamId kFirstDataStream = 0x4000;
constexpr DictionaryStreamId kFirstIndexStream = 0x6000;
constexpr DictionaryStreamId kParametersMemoStream = 0x7000;
constexpr DictionaryStreamId kFormulasMemoStream = 0x7001;
constexpr DictionaryStreamId kSecurityMemoStream = 0x7002;

// Tells a table file that cannot be written from a stream that cannot be read.
class WatchedSink final : public CSFileBase {
 public:
  explicit WatchedSink(CSFileBase& file) : file_(file) {}

  bool WriteFailed() const { return write_failed_; }

  CSResult<size_t> Read(MutableBytes buffer) override { return file_.Read(buffer); }
  CSErrorCode Write(ByteView data) override {
    const CSErrorCode code = file_.Write(data);
    // Once set, the flag stays set, even if a later write succeeds.
    write_failed_ = write_failed_ || Failed(code);
    return code;
  }
  CSErrorCode Close() override { return file_.Close(); }
  void Abort() noexcept override { file_.Abort(); }
  CSResult<uint64_t> Seek(uint64_t offset, SeekOrigin origin) override { return file_.Seek(offset, origin); }
  std::optional<uint64_t> GetPosition() const override { return file_.GetPosition(); }
  std::optional<uint64_t> GetLength() const override { return file_.GetLength(); }
  CSErrorCode SetLength(uint64_t length) override { return file_.SetLength(length); }
  void Lock() override { file_.Lock(); }
  void Unlock() override { file_.Unlock(); }

 private:
  CSFileBase& file_;
  bool write_failed_ = false;
};

ExtractionFault ExtractContainerStream(CSRecordStream& container, DictionaryStreamId stream, TextView path,
                                       ExpansionBudget& budget) {
  CSFile file;
  if (Failed(file.Open(path, OpenFlags::kReadWrite | OpenFlags::kCreate)))
    return ExtractionFault::kNotWritten;
  WatchedSink sink(file);
  const bool expanded = ExpandRecordsToFile(container, stream, sink, budget);
  // Expansion also fails when the sink does, so the sink is asked first; otherwise a failed write
  // would pass for damage. The budget then tells an exceeded limit from bad records.
  if (sink.WriteFailed()) return ExtractionFault::kNotWritten;
  if (!expanded) return budget.RanOut() ? ExtractionFault::kTooLarge : ExtractionFault::kDamaged;
  return Failed(file.Close()) ? ExtractionFault::kNotWritten : ExtractionFault::kNone;
}

// The xBase module does without an index or memo file that is empty, but not with a part of one.
bool MakeEmpty(TextView path) { return !Failed(CSFile().Open(path, OpenFlags::kWrite | OpenFlags::kCreate)); }

// Security entries that are there but unreadable must not pass for none.
bool MayBeLost(const TableFileId& file, bool is_in_container) {
  // The index and memo of the security table may be lost because the table is restored or made
  // anew afterwards. Its data may be lost only if the container has no such stream: a run that is
  // there but does not expand ends the extraction.
  const bool is_data = file.kind == TableFileKind::kData;
  if (file.table == TableId::kSecurity) return !is_data || !is_in_container;
  if (file.table == TableId::kBrowseData) return is_data;
  return IsParameterTable(file.table);
}

void SkipRestOfStream(CSRecordStream& container, DictionaryStreamId stream) {
  // Ends at the first record with another tag. It also ends when a skip fails, since the same tag
  // could otherwise come up without end.
  while (container.NextTagIs(stream) && !Failed(container.SkipRecord())) {
  }
}

}  // namespace

DictionaryStreamId StreamIdOf(const TableFileId& file) {
  if (file.kind == TableFileKind::kMemo) {
    if (file.table == TableId::kParameters) return kParametersMemoStream;
    // Any memo other than the first two gets the security tag, so a further table with a memo
    // would need a tag of its own here.
    return file.table == TableId::kFormulas ? kFormulasMemoStream : kSecurityMemoStream;
  }
  const DictionaryStreamId first = file.kind == TableFileKind::kData ? kFirstDataStream : kFirstIndexStream;
  // A table with number 3 has its data under 0x4003 and its index under 0x6003.
  return first + GetTableSchema(file.table).number;
}

bool StartsAsContainer(CSRecordStream& container) {
  return container.NextTagIs(StreamIdOf(AllTableFiles().front()));
}

ExtractionFault ExtractContainer(CSRecordStream& container, TextView base_name, DictionaryTableSet& tables) {
  ExpansionBudget budget;  // for all the streams together
  bool has_security_data = true;
  bool security_is_incomplete = false;
  for (const TableFileId& file : AllTableFiles()) {
    // Leaving the loop, rather than passing over one file, relies on AllTableFiles listing the
    // files to be kept ahead of the others.
    if (tables.TablesWithoutFiles() && !IsKeptWithoutFiles(file)) break;
    const DictionaryStreamId stream = StreamIdOf(file);
    // Asked before the extraction, which consumes the records that carry the tag.
    const bool is_in_container = container.PeekTag() == stream;
    const CString file_name = MakeTableFileName(base_name, file.table, file.kind);
    const ExtractionFault fault = ExtractContainerStream(container, stream, file_name, budget);
    if (fault == ExtractionFault::kNone) continue;
    // Only damage of the stream's own records may cost the reader that stream. A file that expands too far
    // is damaged as a whole, and one that cannot be written was never read.
    if (fault != ExtractionFault::kDamaged || !MayBeLost(file, is_in_container)) return fault;
    if (!MakeEmpty(file_name)) return ExtractionFault::kNotWritten;
    // Expansion may have stopped in the middle of the run. Records left over would stand where the
    // next stream's tag is expected.
    SkipRestOfStream(container, stream);
    if (file.table == TableId::kSecurity && file.kind != TableFileKind::kData) {
      security_is_incomplete = true;
    } else {
      if (file.table == TableId::kSecurity) has_security_data = false;
      // The data file goes even if only the index or memo was damaged, so that the table is absent
      // rather than half there.
      DeleteTemporaryFile(MakeTableFileName(base_name, file.table, TableFileKind::kData));
    }
  }
  if (!security_is_incomplete) return ExtractionFault::kNone;
  // Waits until the loop is over, when it is known whether the security data came through. With
  // data the table is restored; without, an empty one takes its place.
  const bool restored =
      has_security_data ? RestoreSecurityTable(base_name, tables) : MakeEmptySecurityTable(base_name, tables);
  return restored ? ExtractionFault::kNone : ExtractionFault::kDamaged;
}

}  // namespace dictdriver
