// The copy of the dictionary inside logon data. It goes through memory in both directions.
#include "dictionary/model/open_dictionaries.h"
#include "dictionary/model/view.h"
#include "physdb/connection/database.h"
#include "physdb/connection/stream_tags.h"
#include "platform/temporary_files.h"
#include "tolib/compression.h"
#include "tolib/error_exceptions.h"
#include "tolib/file_record_stream.h"

namespace dictdriver {
namespace {

constexpr RecordTag kTag = DataSourceStreamTag::kEmbeddedDictionary;

// The copy as it comes out of the logon data. Its length is known only at its end, so it grows in blocks that
// never move: it costs what it holds, which the budget bounds.
class ExpandedCopy final : public CSSeekableRecordStream {
 public:
  CSBlockMemoryFile& file() override { return file_; }

 private:
  CSBlockMemoryFile file_;
};

// A filter that was left set would keep the unmarked fields out of the copy.
void ClearWriteFilter(Dictionary& dictionary) {
  dictionary.SetFlag(false);
  for (const auto& view : dictionary.GetViewList()) view->SetFieldMark(0);
}

CSErrorCode AppendCopy(Dictionary& dictionary, CSRecordStream& stream) {
  ClearWriteFilter(dictionary);
  CSBufferRecordStream model;
  CSBufferRecordStream chunks;
  if (!dictionary.WriteToStream(model) || Failed(model.file().SeekToBegin()) ||
      !CompressFileToRecords(chunks, kTag, model.file())) {
    return CSErrorCode::kGeneralFailure;
  }
  return stream.WriteFramedRecords(chunks.bytes());
}

DictionaryOpening OpenCopy(CSRecordStream& stream) {
  ExpandedCopy model;
  ExpansionBudget budget;
  if (!ExpandRecordsToFile(stream, kTag, model.file(), budget) || Failed(model.file().SeekToBegin())) {
    return {.fault = budget.RanOut() ? ContainerFault::kTooLarge : ContainerFault::kDamaged};
  }
  // Under a name that nobody can ask for, so that no later logon takes the copy for its own file.
  return ReadDictionaryFromStream(model, {}, platform::NewGuidText(), DictionarySharing::kAlwaysNew);
}

}  // namespace

CSErrorCode PhysDbDatabase::EmbedDictionary(CSRecordStream& stream) {
  if (!view_) return CSErrorCode::kOk;
  const CSErrorCode code = CatchAsCode([&] { return AppendCopy(*dictionary_, stream); });
  return Failed(code) ? SetError(CSErrorCode::kDictionaryNotLoaded, code) : code;
}

CSErrorCode PhysDbDatabase::RestoreEmbeddedDictionary(CSRecordStream& stream) {
  restored_ = !view_ && stream.NextTagIs(kTag);
  if (!restored_) return CSErrorCode::kOk;
  const DictionaryOpening copy = OpenCopy(stream);
  DictionaryView* view = copy.dictionary ? copy.dictionary->GetView(0) : nullptr;
  if (!view) {
    restore_fault_ = {.refusal = copy.refusal, .fault = copy.fault, .version = copy.version};
    return SetError(CSErrorCode::kDictionaryNotLoaded);
  }
  SetView(view);
  return CSErrorCode::kOk;
}

}  // namespace dictdriver
