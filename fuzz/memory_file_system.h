// A file system in memory, so that a fuzzer spends its time in the code under test rather than in the kernel.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/file_system.h"

namespace dictdriver::fuzz {

// In place for as long as it lives, and forgets every file when it goes; files opened through it may outlive
// it. One thread at a time.
//
// It holds the folders that it was given, with everything below them; every other path is the disk's, so that
// settings and modules are found where they are. Nothing that it holds reaches the disk. The platform's
// temporary folder cannot be made here, since it is locked and renamed on disk, where other processes look
// for it: make it first and give it here, and the files made in it stay in memory.
//
// It answers as the disk would: a path is the same with "/" and "\" and without "." and ".." steps, and a
// name that is not there is found as one that differs from it only in case (in the whole path at once, not
// step by step). Folders cannot be renamed, nor files moved to or from the disk. A file larger than
// kMostBytes does not fit.
class MemoryFileSystem : public platform::FileSystem {
 public:
  static constexpr uint64_t kMostBytes = uint64_t{1} << 28;

  // `folders` hold files here, whether the disk has them or not.
  explicit MemoryFileSystem(std::initializer_list<TextView> folders = {});
  ~MemoryFileSystem() override;
  MemoryFileSystem(const MemoryFileSystem&) = delete;
  MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

  std::unique_ptr<platform::File> Open(TextView path, platform::Access access,
                                       platform::Creation creation) override;
  void Remove(TextView path) override;
  void Rename(TextView from, TextView to) override;
  std::optional<platform::FileStatus> Status(TextView path) override;
  std::vector<CString> List(TextView folder) override;
  void CreateFolder(TextView path) override;
  // The path of the file or folder as it was made, else as written.
  std::string NativeName(TextView path) override;

 private:
  struct Entry {
    CString path;
    std::shared_ptr<Bytes> contents;  // none for a folder
    uint64_t number;
  };
  struct KeyHash {
    size_t operator()(const CString& key) const;
  };
  struct KeyEqual {
    bool operator()(const CString& a, const CString& b) const;
  };
  // By the folded path: a name that differs from another only in case is that other one.
  using Entries = std::unordered_map<CString, Entry, KeyHash, KeyEqual>;

  // Where `path` is kept, when this holds it. Throws as the disk would for a path that no file can have.
  std::optional<CString> KeyOf(TextView path) const;
  void Hold(const CString& folder);
  Entries::iterator Find(TextView key);
  // Throws as the disk would when the folder of `key` cannot hold a file.
  void ExpectFolderOf(TextView key);
  Entries::iterator Add(const CString& key, std::shared_ptr<Bytes> contents);

  Entries entries_;
  uint64_t last_number_ = 0;
  std::vector<CString> held_folders_;
  std::vector<CString> folded_held_folders_;
  platform::FileSystem& disk_;
  platform::FileSystem* previous_;
};

}  // namespace dictdriver::fuzz
