/*
 * Counts the opens of two paths over a single set of module files, and remembers how the last open
 * and the last read ended. Open loads an XBaseFiles or reuses the loaded one; inserts and reads go
 * to it while its path is open, and share record_ with it. The last Close drops it or keeps it
 * loaded.
 */
#include "dictionary/storage/xbase_table.h"

#include <utility>

#include "dictionary/storage/xbase_binding.h"
#include "dictionary/storage/xbase_files.h"
#include "dictionary/storage/xbase_module.h"
#include "platform/file_system.h"

namespace dictdriver {

XBaseTable::XBaseTable(const TableSchema& schema) : schema_(schema), record_(schema) {}

// Defined here because unique_ptr needs the complete XBaseFiles to delete it.
XBaseTable::~XBaseTable() = default;

void XBaseTable::SetPath(TableFile file, TextView path) {
  Use(file) = {CString(path)};
  if (loaded_file_ == file) files_.reset();
}

OpenOutcome XBaseTable::LoadFiles(TableFile file) {
  if (files_ && loaded_file_ == file) return OpenOutcome::kOpened;
  // Files that are kept but no longer open do not stand in the way: they are let go at the
  // assignment below, after the new ones have opened.
  if (HasOpenFiles() || GetPath(file).empty()) return OpenOutcome::kFailed;
  std::shared_ptr<const XBaseModule> module = AcquireXBaseModule();
  if (!module) return OpenOutcome::kFailed;

  auto files = std::make_unique<XBaseFiles>(std::move(module), schema_, record_);
  const OpenOutcome outcome = files->Open(GetPath(file));
  if (outcome == OpenOutcome::kOpened) {
    files_ = std::move(files);
    loaded_file_ = file;
  }
  return outcome;
}

bool XBaseTable::Open(TableFile file) {
  last_open_ = has_files_ ? LoadFiles(file) : OpenOutcome::kOpened;
  if (last_open_ != OpenOutcome::kOpened) return false;
  ++Use(file).open_count;
  return true;
}

bool XBaseTable::Close(TableFile file) noexcept {
  // IsOpen comes first, so a surplus Close cannot take the count below zero. After two opens, the
  // first Close goes from 2 to 1 and leaves the files alone.
  if (!IsOpen(file) || --Use(file).open_count > 0 || !files_ || loaded_file_ != file) return true;
  // Files with insertions are closed all the same, since the records reach the disk only then.
  if (keep_loaded_ && !files_->HasInsertions()) return true;
  return std::exchange(files_, nullptr)->Close();
}

bool XBaseTable::Create(TextView path) {
  if (!has_files_) return true;
  const std::shared_ptr<const XBaseModule> module = AcquireXBaseModule();
  if (!module) return false;
  const XBaseDefinition definition(schema_);
  const auto& fields = definition.Fields();
  const auto& tags = definition.Tags();
  return module->Check(module->Api().create_table(platform::GetFileSystem().NativeName(path).c_str(),
                                                  fields.Count(), fields.Addresses(), 0, tags.Count(),
                                                  tags.Addresses(), schema_.HasMemo()));
}

bool XBaseTable::InsertRecord() { return !has_files_ || (HasOpenFiles() && files_->Insert()); }

bool XBaseTable::ReadFirst(ReadFrom from) { return Read(XBaseReadMode::kNextInFile, 0, {}, from); }

bool XBaseTable::ReadNext(size_t tag, ReadFrom from) {
  return Read(XBaseReadMode::kNextInTag, tag, {}, from);
}

bool XBaseTable::Seek(size_t tag, const TableKey& key) {
  return Read(XBaseReadMode::kEqual, tag, key, ReadFrom::kStart);
}

bool XBaseTable::SeekAtOrAfter(size_t tag, const TableKey& key) {
  return Read(XBaseReadMode::kAtOrAfter, tag, key, ReadFrom::kStart);
}

bool XBaseTable::Read(XBaseReadMode mode, size_t tag, const TableKey& key, ReadFrom from) {
  record_.Clear();
  if (!has_files_) {
    last_read_ = ReadOutcome::kFound;
  } else if (tag < schema_.tags.size() && HasOpenFiles()) {
    last_read_ = files_->Read(mode, tag, key, from);
  } else {
    last_read_ = ReadOutcome::kFailed;
  }
  // A read that failed late, such as on a memo, may have filled part of the record already.
  if (last_read_ != ReadOutcome::kFound) record_.Clear();
  return last_read_ == ReadOutcome::kFound;
}

}  // namespace dictdriver
