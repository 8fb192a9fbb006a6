/*
 * Opens one table's data, memo and index files through the xBase module, and moves records between
 * them and the shared RecordBuffer. Open fills the handles that the reads and inserts pass on, so
 * it has to succeed first. Read has the module write the columns straight into the buffer, then
 * replaces memo references by their texts. Insert goes the other way, column by column. Close
 * gives the handles back and may run again.
 */
#include "dictionary/storage/xbase_files.h"

#include <array>
#include <string>
#include <utility>

#include "dictionary/storage/table_files.h"
#include "platform/bytes.h"
#include "platform/file_system.h"

namespace dictdriver {
namespace {

// The module leaves the key of the record it has read in the buffer, so there is room for the longest.
using KeyBuffer = std::array<uint8_t, 100>;

// Puts the key values at the offsets from BindKey: {7, 300} for a 16-bit and then a 32-bit column
// gives 07 00 2C 01 00 00, and the rest stays zero. `value` steps past text columns too, so key
// values go by column position.
KeyBuffer PackKey(const AddressedRecords<XBaseKeyBindingEntry>& columns, const TableKey& key) {
  KeyBuffer buffer{};
  const uint32_t* value = key.data();
  for (const XBaseKeyBindingEntry& column : columns) {
    if (column.memory_type == DB_TYPE_UINT16) StoreLittle<uint16_t>(buffer, column.offset, *value);
    if (column.memory_type == DB_TYPE_UINT32) StoreLittle<uint32_t>(buffer, column.offset, *value);
    ++value;
  }
  return buffer;
}

}  // namespace

XBaseFiles::XBaseFiles(std::shared_ptr<const XBaseModule> module, const TableSchema& schema,
                       RecordBuffer& record)
    : module_(std::move(module)),
      schema_(schema),
      record_(record),
      binding_(schema, record),
      tags_(schema.tags.size(), kNoXBaseHandle) {}

OpenOutcome XBaseFiles::Open(TextView data_path) {
  platform::FileSystem& files = platform::GetFileSystem();
  const std::string path = files.NativeName(data_path);
  const std::string memo_path = schema_.HasMemo()
                                    ? files.NativeName(MakeCompanionFileName(data_path, TableFileKind::kMemo))
                                    : std::string();
  // The schema must have at least one tag, whose handle goes into tags_[0] in the same call that
  // opens the files.
  const std::string first_tag = ToUtf8(schema_.tags.front().name);
  const XBaseResult result =
      module_->Api().open_data_file(path.c_str(), memo_path.empty() ? nullptr : memo_path.c_str(), 0,
                                    first_tag.c_str(), &data_, &memo_, &index_, tags_.data(), 0, 0);
  if (module_->Check(result) && OpenFurtherTags()) return OpenOutcome::kOpened;
  // When a further tag fails, `result` is still that of the data file, so the answer is kFailed.
  // Handles obtained so far stay in the members, for the destructor to close.
  return result == XBaseResult::kDamagedTable ? OpenOutcome::kNoTable : OpenOutcome::kFailed;
}

bool XBaseFiles::OpenFurtherTags() {
  for (uint32_t tag = 1; tag < tags_.size(); ++tag) {
    const std::string name = ToUtf8(schema_.tags[tag].name);
    if (!module_->Check(module_->Api().open_tag(name.c_str(), index_, &tags_[tag], tag))) return false;
  }
  return true;
}

bool XBaseFiles::Close() noexcept {
  // Tags are closed even when no data file is open. The exchange clears each handle, so a second
  // Close passes it by.
  for (XBaseHandle& tag : tags_) {
    if (tag != kNoXBaseHandle) module_->Api().close_tag(std::exchange(tag, kNoXBaseHandle));
  }
  if (data_ == kNoXBaseHandle) return true;
  XBaseHandle unused = kNoXBaseHandle;
  const XBaseResult result = module_->Api().close_data_file(&data_, &index_, &memo_, &unused, 0);
  // Cleared even when closing failed, so that the destructor does not try again.
  data_ = index_ = memo_ = kNoXBaseHandle;
  return module_->Check(result);
}

ReadOutcome XBaseFiles::Read(XBaseReadMode mode, size_t tag, const TableKey& key, ReadFrom from) {
  const AddressedRecords<XBaseKeyBindingEntry>& key_columns = binding_.Key(tag);
  const XBaseKeyBinding key_binding{key_columns.Count(), key_columns.Addresses()};
  KeyBuffer key_buffer = PackKey(key_columns, key);
  // The module gets pointers to copies, so whatever it writes there cannot lose the handles that
  // Close needs.
  XBaseHandle data_copy = data_;
  XBaseHandle tag_copy = tags_[tag];
  uint32_t record_number = 0;
  uint16_t flag = 0;
  uint16_t found = 0;
  const XBaseResult result = module_->Api().read_record(
      &data_copy, &tag_copy, key_buffer.data(), 0, mode, &key_binding, &flag, record_.Data(),
      binding_.Columns(), 0, &record_number, &found, from == ReadFrom::kStart);
  if (result == XBaseResult::kNotBound || (IsError(result) && !module_->Check(result)))
    return ReadOutcome::kFailed;
  if (!found || !flag) return ReadOutcome::kNotFound;

  for (size_t column = 0; column < schema_.columns.size(); ++column) {
    if (schema_.columns[column].IsMemo() && !FetchMemo(column)) return ReadOutcome::kFailed;
  }
  return ReadOutcome::kFound;
}

bool XBaseFiles::FetchMemo(size_t column) {
  char* text = nullptr;
  // The module has left a 32-bit memo reference in the column, to be read before the text takes
  // its place.
  const auto reference = LoadLittle<uint32_t>(record_.BytesOf(column));
  if (!module_->Check(module_->Api().fetch_memo(memo_, reference, &text, 0))) return false;
  // A formula that has lost its end could compile to something else.
  return record_.SetAnsiText(column, text ? text : "") ||
         schema_.columns[column].kind == ColumnKind::kMemoToCut;
}

XBaseResult XBaseFiles::PutColumn(size_t column) {
  const DictionaryXBaseFieldType type = schema_.columns[column].FieldType();
  const auto put = [&](const void* value) {
    return module_->Api().put_field(data_, memo_, value, static_cast<uint32_t>(type),
                                    static_cast<uint32_t>(column), 0, 0);
  };
  if (type == DictionaryXBaseFieldType::kNumeric) {
    const double number = record_.GetNumber(column);
    return put(&number);
  }
  // The temporary string lives until the call has returned.
  return put(std::string(TerminatedChars(record_.BytesOf(column))).c_str());
}

bool XBaseFiles::Insert() {
  for (size_t column = 0; column < schema_.columns.size(); ++column) {
    if (!module_->Check(PutColumn(column))) return false;
  }
  // Set before the call, so that even a failed insertion makes XBaseTable::Close close the files
  // rather than keep them.
  has_insertions_ = true;
  uint32_t record_number = 0;
  return module_->Check(module_->Api().insert_record(data_, 0, &record_number, 0, tags_.data(),
                                                     static_cast<uint32_t>(tags_.size())));
}

}  // namespace dictdriver
