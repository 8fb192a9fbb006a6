/*
 * Unpacks a dictionary's container into temporary table files and keeps the reason when that
 * fails. Unpack goes from the file itself to the modules it needs and then to the extraction, and
 * the first step that fails sets the fault. The thread's error chain from before the start goes
 * along to Fail, which looks for the system error behind the fault.
 */
#include "dictionary/storage/dictionary_storage.h"

#include "dictionary/storage/container.h"
#include "dictionary/storage/xbase_module.h"
#include "tolib/compression.h"
#include "tolib/file_record_stream.h"
#include "tolib/messages.h"

namespace dictdriver {
namespace {

ContainerFault FaultOf(ExtractionFault fault) {
  switch (fault) {
    case ExtractionFault::kNone: break;
    case ExtractionFault::kDamaged: return ContainerFault::kDamaged;
    case ExtractionFault::kTooLarge: return ContainerFault::kTooLarge;
    case ExtractionFault::kNotWritten: return ContainerFault::kNotUnpacked;
  }
  return ContainerFault::kNone;
}

}  // namespace

bool DictionaryStorage::Unpack(TextView path) {
  // Taken before the first step that can fail, so that errors already on the thread can be told
  // from those of this call.
  const CSErrorInfoPtr before = GetThreadError();
  const auto Fail = [&](ContainerFault fault) { return this->Fail(fault, before); };
  CSFileRecordStream container;
  if (Failed(container.Open(path, OpenFlags::kRead))) return Fail(ContainerFault::kNotOpened);
  // Must come before StartsAsContainer, the first to look at the records. It stays set when a
  // later step fails.
  container_status_ = container.file().GetStatus();
  if (!StartsAsContainer(container)) return Fail(ContainerFault::kNoContainer);
  // Asked once here, rather than by each stream and table that would fail without them.
  if (!LoadCompressionLibrary()) return Fail(ContainerFault::kNoCompressionModule);
  if (!tables_.TablesWithoutFiles() && !AcquireXBaseModule()) return Fail(ContainerFault::kNoXBaseModule);
  if (!files_.MakeTempBaseName()) return Fail(ContainerFault::kNotUnpacked);
  if (const ExtractionFault fault = ExtractContainer(container, GetTempBaseName(), tables_);
      fault != ExtractionFault::kNone) {
    return Fail(FaultOf(fault));
  }
  // Extraction can succeed after it has deleted the data file of a table, so its result alone does
  // not show that the files are there.
  if (files_.AllTableFilesExist(tables_.TablesWithoutFiles())) return true;
  ReportError(CSErrorCode::kDictionaryTableMissing, {path});
  return Fail(ContainerFault::kDamaged);
}

bool DictionaryStorage::Fail(ContainerFault fault, const CSErrorInfoPtr& before) {
  fault_ = fault;
  system_error_ = SystemErrorOf(GetThreadError(), before);
  return false;
}

}  // namespace dictdriver
