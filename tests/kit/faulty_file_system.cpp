/*
 * Puts itself in the place of the current file system and passes calls on to the one it replaced,
 * after asking a fault function about most of them. Opened files are wrapped so that their own
 * operations ask the same function, which they share with the file system. Status, List and
 * NativeName go straight through.
 */
#include "tests/kit/faulty_file_system.h"

#include <utility>

namespace dictdriver::kit {
namespace {

using Fault = FaultyFileSystem::Fault;

// Asked before the real call, so a failed operation never reaches the real file system. An empty
// function or an empty answer lets it pass.
void Ask(const Fault& fault, FileOperation operation, TextView path) {
  if (!fault) return;
  if (const std::optional<FileError> error = fault(operation, path)) throw CFileException(*error);
}

class FaultyFile : public platform::File {
 public:
  FaultyFile(std::unique_ptr<File> real, TextView path, std::shared_ptr<Fault> fault)
      : real_(std::move(real)), path_(path), fault_(std::move(fault)) {}

  size_t ReadAt(uint64_t offset, MutableBytes buffer) override {
    return Allowing(FileOperation::kRead).ReadAt(offset, buffer);
  }
  void WriteAt(uint64_t offset, ByteView bytes) override {
    Allowing(FileOperation::kWrite).WriteAt(offset, bytes);
  }
  uint64_t Size() override { return Allowing(FileOperation::kSize).Size(); }
  void Resize(uint64_t size) override { Allowing(FileOperation::kResize).Resize(size); }
  std::optional<platform::FileStatus> Status() override { return real_->Status(); }

 private:
  File& Allowing(FileOperation operation) {
    Ask(*fault_, operation, path_);
    return *real_;
  }

  std::unique_ptr<File> real_;
  CString path_;
  std::shared_ptr<Fault> fault_;
};

}  // namespace

// The real file system must be fetched before this one is installed, or calls would come back here
// without end. The order of the member declarations ensures that.
FaultyFileSystem::FaultyFileSystem(Fault fault)
    : fault_(std::make_shared<Fault>(std::move(fault))),
      real_(platform::GetFileSystem()),
      previous_(platform::SetFileSystem(this)) {}

// Emptying the shared function, rather than dropping it, lets files that are still open work on
// without faults.
FaultyFileSystem::~FaultyFileSystem() {
  *fault_ = nullptr;
  platform::SetFileSystem(previous_);
}

// Only matching operations count down. With 2 allowed, they see 2, 1 and 0, so the third is the
// first to fail.
Fault FaultyFileSystem::FailAfter(FileOperation operation, int allowed, FileError error) {
  return [=](FileOperation asked, TextView) mutable {
    return asked == operation && allowed-- <= 0 ? std::optional(error) : std::nullopt;
  };
}

std::unique_ptr<platform::File> FaultyFileSystem::Open(TextView path, platform::Access access,
                                                       platform::Creation creation) {
  Ask(*fault_, FileOperation::kOpen, path);
  return std::make_unique<FaultyFile>(real_.Open(path, access, creation), path, fault_);
}

void FaultyFileSystem::Remove(TextView path) {
  Ask(*fault_, FileOperation::kRemove, path);
  real_.Remove(path);
}

void FaultyFileSystem::Rename(TextView from, TextView to) {
  Ask(*fault_, FileOperation::kRename, from);
  real_.Rename(from, to);
}

void FaultyFileSystem::CreateFolder(TextView path) {
  Ask(*fault_, FileOperation::kCreateFolder, path);
  real_.CreateFolder(path);
}

}  // namespace dictdriver::kit
