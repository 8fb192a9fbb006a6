#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dictionary/storage/record_buffer.h"
#include "dictionary/storage/table_schemas.h"
#include "dictionary/storage/xbase_binding.h"
#include "dictionary/storage/xbase_module.h"
#include "dictionary/storage/xbase_table.h"

namespace dictdriver {

// The handles that the xBase module has given out for the files and tags of one table. They are closed with
// this object, and keep the module loaded until then.
class XBaseFiles {
 public:
  // Reads into `record` and inserts from it.
  XBaseFiles(std::shared_ptr<const XBaseModule> module, const TableSchema& schema, RecordBuffer& record);
  XBaseFiles(const XBaseFiles&) = delete;
  XBaseFiles& operator=(const XBaseFiles&) = delete;
  ~XBaseFiles() { Close(); }

  OpenOutcome Open(TextView data_path);
  // This is when inserted records reach the files.
  bool Close() noexcept;

  ReadOutcome Read(XBaseReadMode mode, size_t tag, const TableKey& key, ReadFrom from);
  bool Insert();
  bool HasInsertions() const { return has_insertions_; }

 private:
  bool OpenFurtherTags();
  bool FetchMemo(size_t column);
  XBaseResult PutColumn(size_t column);

  std::shared_ptr<const XBaseModule> module_;
  const TableSchema& schema_;
  RecordBuffer& record_;
  XBaseBinding binding_;
  XBaseHandle data_ = kNoXBaseHandle;
  XBaseHandle index_ = kNoXBaseHandle;
  XBaseHandle memo_ = kNoXBaseHandle;
  std::vector<XBaseHandle> tags_;
  bool has_insertions_ = false;
};

}  // namespace dictdriver
