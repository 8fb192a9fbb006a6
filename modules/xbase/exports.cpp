// The twelve entry points. platform/contracts/xbase.h says what they do.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <utility>

#include "modules/xbase/failure.h"
#include "modules/xbase/format/damaged_file.h"
#include "modules/xbase/handles.h"

namespace dictdriver::xbase {
namespace {

constexpr std::pair<XBaseResult, const char*> kMessages[] = {
    {XBaseResult::kOk, "No error."},
    {XBaseResult::kBadArgument, "A request to the table module was not valid."},
    {XBaseResult::kBadHandle, "The table is not open."},
    {XBaseResult::kOutOfMemory, "There is not enough memory."},
    {XBaseResult::kCannotRead, "A table file cannot be read."},
    {XBaseResult::kCannotWrite, "A table file cannot be written."},
    {XBaseResult::kDamagedTable, "A table file is damaged."},
    {XBaseResult::kDamagedIndex, "An index file is damaged."},
    {XBaseResult::kDamagedMemo, "A memo file is damaged."},
    {XBaseResult::kValueDoesNotFit, "A value does not fit its column."},
};

template <typename Action>
XBaseResult Guarded(Action action, XBaseResult file_failure = XBaseResult::kCannotRead) noexcept {
  try {
    action();
    return XBaseResult::kOk;
  } catch (const Failure& failure) {
    return failure.result;
  } catch (const DamagedFile& damage) {
    constexpr XBaseResult kByKind[] = {XBaseResult::kDamagedTable, XBaseResult::kDamagedIndex,
                                       XBaseResult::kDamagedMemo};
    return kByKind[static_cast<int>(damage.kind)];
  } catch (const CFileException& refused) {
    errno = refused.system_error;
    return file_failure;
  } catch (const std::exception&) {
    return XBaseResult::kOutOfMemory;
  }
}

std::vector<Column> ColumnsOf(const XBaseFieldDescriptor* const* fields, uint32_t count) {
  Expect(fields != nullptr);
  std::vector<Column> columns;
  for (const XBaseFieldDescriptor* field : std::span(fields, count)) {
    Expect(field && field->width <= UINT8_MAX && field->decimals <= field->width);
    columns.push_back({ToUtf8(ViewOf(field->name)), static_cast<ColumnType>(field->type),
                       static_cast<uint8_t>(field->width), static_cast<uint8_t>(field->decimals)});
  }
  return columns;
}

std::vector<Tag> TagsOf(const XBaseTagDescriptor* const* descriptors, uint32_t count) {
  Expect(descriptors || count == 0);
  std::vector<Tag> tags;
  for (const XBaseTagDescriptor* tag : std::span(descriptors, count)) {
    Expect(tag != nullptr);
    tags.push_back({ToUtf8(ViewOf(tag->name)), KeyExpressionFor(ColumnsOf(tag->fields, tag->field_count))});
  }
  return tags;
}

std::optional<uint32_t> NextInFile(OpenTable& open, bool from_start) {
  if (from_start) open.last_read_in_file = 0;
  while (open.last_read_in_file < open.table.record_count()) {
    if (!open.table.RecordAt(++open.last_read_in_file).IsDeleted()) return open.last_read_in_file;
  }
  return std::nullopt;
}

std::optional<uint32_t> ReadByKey(const Table& table, TagCursor& cursor, uint8_t* key,
                                  const XBaseKeyBinding* key_binding, XBaseReadMode mode, bool from_start) {
  const bool seeks = mode == XBaseReadMode::kEqual || mode == XBaseReadMode::kAtOrAfter;
  Expect(key_binding && (seeks ? key != nullptr : mode == XBaseReadMode::kNextInTag));
  const BoundKey& bound_key = cursor.Bind(*key_binding);
  const std::optional<uint32_t> number = seeks ? cursor.Seek(key, mode) : cursor.Next(from_start);
  if (number && key) bound_key.Fill(table.RecordAt(*number), key);
  return number;
}

}  // namespace

extern "C" {

DB_EXPORT XDBInitXbaseFunction XDBInitXbase;
DB_EXPORT XDBTermXbaseFunction XDBTermXbase;
DB_EXPORT XDBGetMsgFromResourceFunction XDBGetMsgFromResource;
DB_EXPORT XDBCloseDataFileFunction XDBCloseDataFile;
DB_EXPORT XDBFetchPersistentMemoFieldFunction XDBFetchPersistentMemoField;
DB_EXPORT XDBCreateTableNIndexFunction XDBCreateTableNIndex;
DB_EXPORT XDBOpenForWriteAndReadFunction XDBOpenForWriteAndRead;
DB_EXPORT XDBInsertRecordAndTagsForQXRFunction XDBInsertRecordAndTagsForQXR;
DB_EXPORT XDBPutFieldDataFunction XDBPutFieldData;
DB_EXPORT XDBReadOrSearchRecordByKeyFunction XDBReadOrSearchRecordByKey;
DB_EXPORT XDBOpenTagFunction XDBOpenTag;
DB_EXPORT XDBCloseTagFunction XDBCloseTag;

XBaseResult XDBInitXbase(uintptr_t) { return Guarded(AddUser); }

XBaseResult XDBTermXbase(uintptr_t) { return Guarded(RemoveUser); }

XBaseResult XDBGetMsgFromResource(XBaseResult result, char* text) {
  for (const auto& [code, message] : kMessages) {
    if (code != result || !text) continue;
    std::memcpy(text, message, std::strlen(message) + 1);
    return XBaseResult::kOk;
  }
  return XBaseResult::kBadArgument;
}

XBaseResult XDBCloseDataFile(XBaseHandle* data, XBaseHandle* index, XBaseHandle* memo, XBaseHandle*,
                             uintptr_t) {
  const auto close = [&] {
    Expect(data && index && memo);
    const XBaseHandle handle = *data;
    *data = *index = *memo = kNoXBaseHandle;
    TakeTable(handle)->table.Save();
  };
  return Guarded(close, XBaseResult::kCannotWrite);
}

XBaseResult XDBFetchPersistentMemoField(XBaseHandle memo, uint32_t reference, char** text, uintptr_t) {
  return Guarded([&] {
    Expect(text != nullptr);
    *text = TableOf(memo).table.FetchMemo(reference).data();
  });
}

XBaseResult XDBCreateTableNIndex(const char* path, uint32_t field_count,
                                 const XBaseFieldDescriptor* const* fields, uintptr_t, uint32_t tag_count,
                                 const XBaseTagDescriptor* const* tags, uint16_t) {
  const auto create = [&] {
    Expect(path != nullptr);
    Table::Create(FromUtf8(path), ColumnsOf(fields, field_count), TagsOf(tags, tag_count));
  };
  return Guarded(create, XBaseResult::kCannotWrite);
}

XBaseResult XDBOpenForWriteAndRead(const char* path, const char* memo_path, uintptr_t,
                                   const char* first_tag_name, XBaseHandle* data, XBaseHandle* memo,
                                   XBaseHandle* index, XBaseHandle* first_tag, uintptr_t, uintptr_t) {
  return Guarded([&] {
    Expect(path && data && memo && index && first_tag);
    const XBaseHandle table =
        AddTable(std::make_unique<OpenTable>(FromUtf8(path), FromUtf8(memo_path ? memo_path : "")));
    try {
      *first_tag = AddCursor(table, first_tag_name ? first_tag_name : "");
    } catch (...) {
      TakeTable(table);
      throw;
    }
    *data = *memo = *index = table;
  });
}

XBaseResult XDBInsertRecordAndTagsForQXR(XBaseHandle data, uintptr_t, uint32_t* record_number, uintptr_t,
                                         const XBaseHandle*, uint32_t) {
  return Guarded([&] {
    const uint32_t number = TableOf(data).table.Insert();
    if (record_number) *record_number = number;
  });
}

XBaseResult XDBPutFieldData(XBaseHandle data, XBaseHandle, const void* value, uint32_t type,
                            uint32_t position, uintptr_t, uintptr_t) {
  return Guarded([&] {
    Expect(value != nullptr);
    Table& table = TableOf(data).table;
    if (type == static_cast<uint32_t>(ColumnType::kNumeric)) {
      table.PutNumber(position, *static_cast<const double*>(value));
    } else {
      table.PutText(position, static_cast<const char*>(value));
    }
  });
}

XBaseResult XDBReadOrSearchRecordByKey(XBaseHandle* data, XBaseHandle* tag, void* key, uintptr_t,
                                       XBaseReadMode mode, const XBaseKeyBinding* key_binding, uint16_t* flag,
                                       void* record, const XBaseBindingEntry* const* binding, uintptr_t,
                                       uint32_t* record_number, uint16_t* found, uint32_t from_start) {
  return Guarded([&] {
    Expect(data && tag && flag && record && binding && found);
    *flag = *found = 0;
    OpenTable& open = TableOf(*data);
    const std::optional<uint32_t> number =
        mode == XBaseReadMode::kNextInFile
            ? NextInFile(open, from_start != 0)
            : ReadByKey(open.table, CursorOf(*data, *tag), static_cast<uint8_t*>(key), key_binding, mode,
                        from_start != 0);
    if (!number) return;
    FillRecord(open.table.RecordAt(*number), open.table.layout(), binding, static_cast<uint8_t*>(record));
    if (record_number) *record_number = *number;
    *flag = *found = 1;
  });
}

XBaseResult XDBOpenTag(const char* name, XBaseHandle index, XBaseHandle* tag, uint32_t) {
  return Guarded([&] {
    Expect(name && tag);
    *tag = AddCursor(index, name);
  });
}

XBaseResult XDBCloseTag(XBaseHandle tag) {
  return Guarded([&] { RemoveCursor(tag); });
}

}  // extern "C"

}  // namespace dictdriver::xbase
