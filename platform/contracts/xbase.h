// The xBase access module: twelve C entry points over dBASE tables, their indexes and their memos.
//
// Paths are UTF-8. Parameters of type uintptr_t are ignored. A table's files are read and checked when it is
// opened, and no descriptor is kept; inserted records reach the files when it is closed. A table serves one
// thread at a time, and different tables may serve different threads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dictdriver/value_types.h"
#include "platform/text.h"

namespace dictdriver {

constexpr TextView kXBaseModuleName = u"zendrix.dll";

// Above 0 is a warning and below 0 an error.
enum class XBaseResult : int32_t {
  kOk = 0,
  kNotBound = 4093,   // the caller's own: the module lacks the entry point
  kNotLoaded = 4094,  // the caller's own: there is no module
  kBadArgument = -1,
  kBadHandle = -2,
  kOutOfMemory = -3,
  // After these two, errno holds the reason of the system call that refused, or 0 where none did.
  kCannotRead = -4,
  kCannotWrite = -5,
  kDamagedTable = -6,
  kDamagedIndex = -7,
  kDamagedMemo = -8,
  kValueDoesNotFit = -9,
};

constexpr bool IsError(XBaseResult result) { return result < XBaseResult::kOk; }

using XBaseHandle = int32_t;
constexpr XBaseHandle kNoXBaseHandle = -1;

constexpr size_t kXBaseMessageSize = 512;

struct XBaseFieldDescriptor {
  const char16_t* name;
  uint32_t type;  // 'C', 'N' or 'M'
  uint32_t width;
  uint32_t decimals;
};

struct XBaseTagDescriptor {
  const char16_t* name;
  uint32_t key_length;  // at most 100
  uint32_t field_count;
  const XBaseFieldDescriptor* const* fields;  // in key order
};

// Where a column's value goes in the caller's record. Columns are found by name, ignoring case; one that the
// file lacks reads as zero or empty. A text loses its padding and is terminated, unless `size` is 1. A number
// that is out of range saturates. A memo column receives its 32-bit reference, 0 for none.
struct XBaseBindingEntry {
  const char16_t* name;
  uint16_t memory_type;  // a DbValueType: unsigned 16-bit, unsigned 32-bit or text
  uint16_t position;
  uint16_t offset;
  uint16_t width;
  uint16_t type;  // 'C', 'N' or 'M'
  uint16_t size;  // in the record
};

// Where a key column's value lies in the key buffer. A text takes `width` bytes, or ends at a NUL before.
struct XBaseKeyBindingEntry {
  const char16_t* name;
  uint16_t memory_type;
  uint32_t width;
  uint32_t offset;
};

struct XBaseKeyBinding {
  uint32_t count;
  const XBaseKeyBindingEntry* const* entries;
};

enum class XBaseReadMode : uint32_t {
  kEqual = 13,
  kAtOrAfter = 14,
  kNextInTag = 65,
  kNextInFile = 66,  // in the order of the file; neither tag nor key is used
};

extern "C" {

// Comes before every other call. Calls are counted.
using XDBInitXbaseFunction = XBaseResult(uintptr_t);
// The last one forgets whatever is still open, without writing it.
using XDBTermXbaseFunction = XBaseResult(uintptr_t);
// `text` has room for kXBaseMessageSize bytes.
using XDBGetMsgFromResourceFunction = XBaseResult(XBaseResult result, char* text);

// Sets the three handles to kNoXBaseHandle and closes the table's tags, also when the writing fails.
using XDBCloseDataFileFunction = XBaseResult(XBaseHandle* data, XBaseHandle* index, XBaseHandle* memo,
                                             XBaseHandle* unused, uintptr_t);

// The text lasts until the table's next fetch. Reference 0, or a table without a memo file, gives "".
using XDBFetchPersistentMemoFieldFunction = XBaseResult(XBaseHandle memo, uint32_t reference, char** text,
                                                        uintptr_t);

// The index and memo files take the table's path with ".mdx" and ".dbt".
using XDBCreateTableNIndexFunction = XBaseResult(const char* path, uint32_t field_count,
                                                 const XBaseFieldDescriptor* const* fields, uintptr_t,
                                                 uint32_t tag_count, const XBaseTagDescriptor* const* tags,
                                                 uint16_t has_memo);

// An index or memo file that is missing or empty is accepted: the order then comes from the key binding of
// each read, and the memos are empty. One that is damaged is an error. `memo_path` may be null.
using XDBOpenForWriteAndReadFunction = XBaseResult(const char* path, const char* memo_path, uintptr_t,
                                                   const char* first_tag_name, XBaseHandle* data,
                                                   XBaseHandle* memo, XBaseHandle* index,
                                                   XBaseHandle* first_tag, uintptr_t, uintptr_t);

// Appends the record that XDBPutFieldData has built. Every tag of the index file is kept up to date.
using XDBInsertRecordAndTagsForQXRFunction = XBaseResult(XBaseHandle data, uintptr_t, uint32_t* record_number,
                                                         uintptr_t, const XBaseHandle* tags,
                                                         uint32_t tag_count);

// `value` is a zero-terminated text for 'C' and 'M', and a double for 'N'.
using XDBPutFieldDataFunction = XBaseResult(XBaseHandle data, XBaseHandle memo, const void* value,
                                            uint32_t type, uint32_t position, uintptr_t, uintptr_t);

// `binding` ends with a null. The end of the table, or no such key, is a success with *found 0. A keyed read
// leaves the key of its record in `key`, and the tag's cursor on that record.
using XDBReadOrSearchRecordByKeyFunction = XBaseResult(XBaseHandle* data, XBaseHandle* tag, void* key,
                                                       uintptr_t, XBaseReadMode mode,
                                                       const XBaseKeyBinding* key_binding, uint16_t* flag,
                                                       void* record, const XBaseBindingEntry* const* binding,
                                                       uintptr_t, uint32_t* record_number, uint16_t* found,
                                                       uint32_t from_start);

// A tag that the index file lacks takes its order from the key binding.
using XDBOpenTagFunction = XBaseResult(const char* name, XBaseHandle index, XBaseHandle* tag,
                                       uint32_t position);
using XDBCloseTagFunction = XBaseResult(XBaseHandle tag);

}  // extern "C"

}  // namespace dictdriver
