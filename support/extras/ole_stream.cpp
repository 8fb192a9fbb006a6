#include "tolib/extras/ole_stream.h"

#include <utility>

#include "tolib/error_exceptions.h"

namespace dictdriver {
namespace {

class StreamAsFile final : public platform::File {
 public:
  explicit StreamAsFile(RefPtr<IStream> stream) : stream_(std::move(stream)) {}

  size_t ReadAt(uint64_t offset, MutableBytes buffer) override {
    size_t done = 0;
    Check(stream_->ReadAt(offset, buffer, done));
    return done;
  }

  void WriteAt(uint64_t offset, ByteView bytes) override {
    size_t done = 0;
    Check(stream_->WriteAt(offset, bytes, done));
    if (done < bytes.size()) throw CFileException(FileError::kDiskFull);
  }

  uint64_t Size() override {
    uint64_t size = 0;
    Check(stream_->GetSize(size));
    return size;
  }

  void Resize(uint64_t size) override { Check(stream_->SetSize(size)); }

 private:
  static void Check(HRESULT result) {
    if (Failed(result)) throw CSReturnException(MakeErrorInfo(StorageErrorToCode(result), nullptr));
  }

  RefPtr<IStream> stream_;
};

using Opening = CSErrorCode (CSOleStreamFile::*)(IStorage&, TextView);

CSResult<std::unique_ptr<CSRecordStream>> MakeRecordStream(Opening opening, IStorage& storage,
                                                           TextView name) {
  return CatchAsCode([&]() -> CSResult<std::unique_ptr<CSRecordStream>> {
    auto stream = std::make_unique<CSOleRecordStream>();
    if (const CSErrorCode code = (stream->file().*opening)(storage, name); Failed(code)) return code;
    return stream;
  });
}

}  // namespace

CSErrorCode StorageErrorToCode(HRESULT result) {
  using enum CSErrorCode;
  switch (result) {
    case S_OK:
    case STG_S_CONVERTED: return kOk;
    case STG_E_FILENOTFOUND: return kFileNotFound;
    case STG_E_PATHNOTFOUND:
    case E_INVALID_DRIVE:
    case E_DRIVE_NOT_READY: return kBadPath;
    case STG_E_TOOMANYOPENFILES: return kTooManyOpenFiles;
    case STG_E_ACCESSDENIED:
    case STG_E_DISKISWRITEPROTECTED:
    case STG_E_INUSE: return kAccessDenied;
    case STG_E_INVALIDHANDLE:
    case STG_E_INVALIDPOINTER:
    case STG_E_INVALIDHEADER:
    case STG_E_INVALIDNAME: return kInvalidFile;
    case STG_E_INSUFFICIENTMEMORY: return kOutOfMemory;
    case STG_E_NOMOREFILES: return kNotOnSearchPath;
    case STG_E_SHAREVIOLATION:
    case STG_E_SHAREREQUIRED: return kSharingViolation;
    case STG_E_LOCKVIOLATION: return kLockViolation;
    case STG_E_FILEALREADYEXISTS: return kFileExists;
    case STG_E_MEDIUMFULL: return kDiskFull;
    case STG_E_UNIMPLEMENTEDFUNCTION: return kNotSupported;
    default: return kFileGeneric;
  }
}

CSOleStreamFile::CSOleStreamFile(RefPtr<IStream> stream) : stream_(stream.get()) {
  if (stream) Attach(std::make_unique<StreamAsFile>(std::move(stream)));
}

CSErrorCode CSOleStreamFile::AttachStream(HRESULT result, RefPtr<IStream> stream) {
  if (Failed(result)) return SetError(StorageErrorToCode(result));
  return CatchAsCode([&] {
    Attach(std::make_unique<StreamAsFile>(stream));
    stream_ = stream.get();
    return CSErrorCode::kOk;
  });
}

CSErrorCode CSOleStreamFile::CreateStream(IStorage& storage, TextView name) {
  RefPtr<IStream> stream;
  const HRESULT result = storage.CreateStream(name, stream);
  return AttachStream(result, std::move(stream));
}

CSErrorCode CSOleStreamFile::OpenStream(IStorage& storage, TextView name) {
  RefPtr<IStream> stream;
  const HRESULT result = storage.OpenStream(name, stream);
  return AttachStream(result, std::move(stream));
}

CSResult<std::unique_ptr<CSFileBase>> CSOleStreamFile::Clone(OpenFlags) const {
  const std::optional<uint64_t> position = GetPosition();
  if (!position) return SetError(CSErrorCode::kInvalidFile);
  return CatchAsCode([&]() -> CSResult<std::unique_ptr<CSFileBase>> {
    auto clone = std::make_unique<CSOleStreamFile>(RefPtr<IStream>(stream_));
    if (const auto moved = clone->Seek(*position, SeekOrigin::kBegin); !moved) return moved.code();
    return clone;
  });
}

CSResult<std::unique_ptr<CSRecordStream>> CreateStorageRecordStream(IStorage& storage, TextView name) {
  return MakeRecordStream(&CSOleStreamFile::CreateStream, storage, name);
}

CSResult<std::unique_ptr<CSRecordStream>> OpenStorageRecordStream(IStorage& storage, TextView name) {
  return MakeRecordStream(&CSOleStreamFile::OpenStream, storage, name);
}

}  // namespace dictdriver
