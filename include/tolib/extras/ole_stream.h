// Files and record streams on a stream of a structured storage.
#pragma once

#include <memory>

#include "tolib/extras/storage_interfaces.h"
#include "tolib/file_impl.h"
#include "tolib/file_record_stream.h"

namespace dictdriver {

CSErrorCode StorageErrorToCode(HRESULT result);

// Holds a reference to its stream until it is closed.
class CSOleStreamFile final : public CSFileImpl {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSOleStreamFile", &CSFileImpl::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  // Closed without a stream.
  explicit CSOleStreamFile(RefPtr<IStream> stream = nullptr);

  CSErrorCode CreateStream(IStorage& storage, TextView name);
  CSErrorCode OpenStream(IStorage& storage, TextView name);

  // Empty while it is closed.
  CString GetName() const { return IsOpen() ? stream_->GetName() : CString(); }
  // The clone starts at this file's position.
  CSResult<std::unique_ptr<CSFileBase>> Clone(OpenFlags flags) const override;

 private:
  CSErrorCode AttachStream(HRESULT result, RefPtr<IStream> stream);

  IStream* stream_ = nullptr;  // while it is open
};

class CSOleRecordStream final : public CSSeekableRecordStream {
 public:
  CSOleStreamFile& file() override { return file_; }

 private:
  CSOleStreamFile file_;
};

CSResult<std::unique_ptr<CSRecordStream>> CreateStorageRecordStream(IStorage& storage, TextView name);
CSResult<std::unique_ptr<CSRecordStream>> OpenStorageRecordStream(IStorage& storage, TextView name);

}  // namespace dictdriver
