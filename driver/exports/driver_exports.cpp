// The exports of dictdriver/dictdriver.h.
#include <algorithm>
#include <iterator>

#include "driver/errors/error_records.h"
#include "driver/exports/guarded.h"
#include "driver/lifetime.h"
#include "driver/records/block.h"
#include "platform/folders.h"
#include "tolib/path_text.h"

using namespace dictdriver;
using namespace dictdriver::driver;

namespace {

struct InfoAnswer {
  DbInfoCode first_code;
  DbInfoCode last_code;
  uint32_t answer;
};

// Both ends of a range belong to it, so code 4 falls in 3 to 5 and answers 1. The ranges do not
// overlap. Codes in the gaps, 22, 23, 25 and 27, are unknown to DbGetInfo, as are those outside 1
// to 29.
constexpr InfoAnswer kInfoAnswers[] = {
    {1, 2, 0},   {3, 5, 1},
    {6, 11, 0},  {12, 12, 1},
    {13, 16, 0}, {17, 17, 0xFFFFFFFF},
    {18, 20, 0}, {21, 21, 0x08000000},
    {24, 24, 0}, {26, 26, 0},
    {28, 29, 1},
};

constexpr TextView kDictionaryExtensions[] = {u".PNR", u".DC5", u".DCT"};

// Modules and settings are found beside this file. The loader may know it by a relative path, so this cannot
// wait until the host has changed folder.
[[gnu::constructor]] void RecordOwnPath() {
  // Runs while the module is being loaded, where an exception would have no caller to catch it.
  // Guarded stops it, and the status is dropped.
  Guarded([] {
    platform::SetDriverPathFrom(kInfoAnswers);
    return DB_OK;
  });
}

}  // namespace

DbStatus DbInitialize(const DbInitInfo* info, uintptr_t, uintptr_t) {
  // Guarded serves only to hold back exceptions: its status is ignored, and the host gets DB_OK
  // even when AddClient fails.
  Guarded([&] {
    AddClient(info);
    return DB_OK;
  });
  return DB_OK;
}

DbStatus DbTerminate(uintptr_t, uintptr_t) {
  Guarded([] {
    RemoveClient();
    return DB_OK;
  });
  return DB_OK;
}

DbStatus DbGetInfo(uintptr_t, DbInfoCode code, uint32_t* answer, uintptr_t) {
  for (const InfoAnswer& info : kInfoAnswers) {
    if (code < info.first_code || code > info.last_code) continue;
    // Tested only for a known code, so an unknown one answers DB_UNKNOWN_INFO_CODE even with a
    // null `answer`.
    if (!answer) return DB_INVALID_ARGUMENT;
    *answer = info.answer;
    return DB_OK;
  }
  return DB_UNKNOWN_INFO_CODE;
}

uint32_t IsThreadSafe() { return false; }

DbStatus DbCanMakeThreadSafeConnection(uintptr_t, uintptr_t, uintptr_t, uint16_t* answer) {
  if (!answer) return DB_INVALID_ARGUMENT;
  *answer = false;
  return DB_OK;
}

DbStatus DbFetchDatabaseType(const char16_t* language, char16_t** name, uintptr_t) {
  if (!name) return DB_INVALID_ARGUMENT;
  return Guarded([&] {
    const CString text = LoadMessage(message::kDriverTypeName, ViewOf(language));
    // A language without this text fails the call, and *name keeps what it held.
    if (text.empty()) return DB_FAILED;
    *name = DupWideString(text).release();
    return DB_OK;
  });
}

DbStatus DbCanOpenDataFile(const char16_t* path, uintptr_t, uintptr_t, uint32_t* answer, uintptr_t) {
  if (!answer) return DB_INVALID_ARGUMENT;
  *answer = 0;
  if (ViewOf(path).empty()) return DB_INVALID_ARGUMENT;
  const TextView extension = SplitPath(path).extension;
  const auto matches = [&](TextView known) { return EqualsIgnoringAsciiCase(extension, known); };
  // The extension alone decides, and the file is not opened. "Sales.dct" matches whatever its
  // case, while "Sales.txt" still returns DB_OK and leaves *answer at 0.
  if (std::any_of(std::begin(kDictionaryExtensions), std::end(kDictionaryExtensions), matches)) {
    *answer = DB_CAN_OPEN_FILE;
  }
  return DB_OK;
}

DbStatus DbFreeErrorInfo(DbErrorInfo* error) {
  FreeErrorChain(error);
  return DB_OK;
}

DbStatus DbFreeString(char16_t* text) {
  // Takes back strings that the exports released to the host, such as the names from
  // DbFetchDatabaseType and DbFetchServerName.
  FreeBlock(text);
  return DB_OK;
}
