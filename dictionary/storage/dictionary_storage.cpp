#include "dictionary/storage/dictionary_storage.h"

#include "dictionary/storage/container.h"
#include "tolib/messages.h"

namespace dictdriver {

bool DictionaryStorage::Unpack(TextView path) {
  if (!files_.MakeTempBaseName() || !ExtractContainer(path, GetTempBaseName(), tables_)) return false;
  if (files_.AllTableFilesExist(tables_.TablesWithoutFiles())) return true;
  ReportError(CSErrorCode::kDictionaryTableMissing, {path});
  return false;
}

}  // namespace dictdriver
