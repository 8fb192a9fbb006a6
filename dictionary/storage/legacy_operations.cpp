#include "dictionary/storage/legacy_operations.h"

#include <iterator>

#include "dictionary/storage/table_files.h"
#include "tolib/messages.h"

namespace dictdriver {
namespace {

using enum CSErrorCode;

struct StatusMeaning {
  CSErrorCode code;
  CSErrorCode shown = kOk;
};

// Indexed by status. The codes without a name occur nowhere else.
constexpr StatusMeaning kStatusMeanings[] = {
    {kOk},
    {CSErrorCode{28813}, kXBaseFailure},
    {kOutOfMemory, kOutOfMemory},
    {kTableNotOpened},
    {CSErrorCode{28804}},
    {CSErrorCode{28805}},
    {kUserDeclined},
    {kGeneralFailure},
    {kNotSupported},
    {CSErrorCode{28807}, kXBaseFailure},
    {CSErrorCode{28811}},
    {CSErrorCode{28812}},
    {CSErrorCode{28808}},
    {CSErrorCode{28857}},
    {CSErrorCode{28896}},
    {CSErrorCode{28897}},
    {kOk},
};

}  // namespace

CSErrorCode XBaseStatusMap(uint32_t status, TextView detail) {
  if (status >= std::size(kStatusMeanings)) return kGeneralFailure;
  const StatusMeaning& meaning = kStatusMeanings[status];
  if (meaning.shown == kXBaseFailure) {
    ReportError(meaning.shown, {detail});
  } else if (Failed(meaning.shown)) {
    ReportError(meaning.shown);
  }
  return meaning.code;
}

void DeleteIndexFile(TextView path) {
  DeleteTemporaryFile(MakeCompanionFileName(path, TableFileKind::kIndex));
}

}  // namespace dictdriver
