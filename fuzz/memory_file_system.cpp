/*
 * Serves file calls from a map of entries in memory, and hands on to the file system installed
 * before it each path that lies outside the held folders. The calls that take a path first ask
 * KeyOf for the normalised key, or for nothing when the path belongs to the disk, and then Find,
 * which looks the key up in folded form. An entry without contents is a folder. Open gives out a
 * MemoryFile that shares the entry's bytes, so files open on one entry see each other's writes.
 * Errors leave through Fail; Status, List and NativeName catch them.
 */
#include "fuzz/memory_file_system.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/path.h"
#include "platform/unicode.h"

// The loops here are written out over pointers: the library's own, for char16_t and with its assertions,
// would be the copies that the fuzzers' instrumentation slows down.
namespace dictdriver::fuzz {
namespace {

using platform::Access;
using platform::Creation;

constexpr uint64_t kDevice = std::numeric_limits<uint64_t>::max();  // no device of the system's
constexpr platform::FileTime kWritten{.seconds = 1'704'110'400};    // 2024-01-01 12:00 UTC
constexpr size_t kMostBytesPerUnit = 3;                             // in UTF-8

[[noreturn]] void Fail(FileError error) { throw CFileException(error); }

// Every file was written at one time, and never since.
platform::FileStatus StatusOf(const Bytes* contents, uint64_t number) {
  return {.is_folder = !contents,
          .size = contents ? contents->size() : 0,
          .identity = {kDevice, number},
          .accessed = kWritten,
          .modified = kWritten,
          .changed = kWritten};
}

bool BeginsWith(TextView text, TextView start) {
  return start.size() <= text.size() &&
         std::memcmp(text.data(), start.data(), start.size() * sizeof(char16_t)) == 0;
}

// Answers text.size() when the unit does not occur from there on; Holds and ForEachStep rely on
// it.
size_t Next(TextView text, char16_t unit, size_t from) {
  const char16_t* const units = text.data();
  while (from < text.size() && units[from] != unit) ++from;
  return from;
}

bool Holds(TextView text, char16_t unit) { return Next(text, unit, 0) < text.size(); }

// By code, as CString compares. The names in one folder share long beginnings, so equal blocks are passed
// over whole.
bool IsBefore(TextView a, TextView b) {
  constexpr size_t kBlock = 8;
  const size_t common = std::min(a.size(), b.size());
  const char16_t* const first = a.data();
  const char16_t* const second = b.data();
  size_t at = 0;
  // memcmp only tests for equality, as its order by bytes need not be that of char16_t units. If
  // the first difference is at 13 of 20, one block is skipped and single units are compared from
  // 8.
  while (at + kBlock <= common && std::memcmp(first + at, second + at, kBlock * sizeof(char16_t)) == 0) {
    at += kBlock;
  }
  for (; at < common; ++at) {
    if (first[at] != second[at]) return first[at] < second[at];
  }
  return a.size() < b.size();
}

// "", "." or "..".
bool IsDots(TextView step) {
  const char16_t* const units = step.data();
  return step.size() <= 2 && (step.empty() || units[0] == u'.') && (step.size() < 2 || units[1] == u'.');
}

// As platform::ToLower, without its calls for the names that are ASCII.
CString Folded(TextView text) {
  if (std::ranges::any_of(text, [](char16_t unit) { return unit >= 0x80; })) return platform::ToLower(text);
  CString folded(text);
  for (char16_t& unit : folded) unit = ToAsciiLower(unit);
  return folded;
}

// The names between the separators of an absolute path.
template <typename Visit>
void ForEachStep(TextView path, Visit visit) {
  // Begins past the leading separator. "/a//b" gives "a", "" and "b", while "/a/" gives only "a",
  // as start is then 3, the size of the path.
  for (size_t start = 1; start < path.size();) {
    const size_t end = Next(path, u'/', start);
    visit(path.substr(start, end - start));
    start = end + 1;
  }
}

// Already as FullPath makes it, as most paths asked for are.
bool IsPlain(TextView path) {
  if (path.empty() || *path.data() != u'/' || Holds(path, u'\\')) return false;
  bool plain = true;
  ForEachStep(path, [&](TextView step) { plain = plain && !IsDots(step); });
  return plain;
}

// Absolute, with "/" and without a "/" at the end.
CString Normalised(TextView path) {
  CString full = IsPlain(path) ? CString(path) : platform::FullPath(path);
  // IsPlain lets a separator at the end through, since no step follows it. The root keeps its only
  // one.
  if (full.size() > 1 && full.data()[full.size() - 1] == u'/') full.pop_back();
  return full;
}

// As the system rejects a path, or a name in it, that is too long.
void ExpectFitting(const CString& key) {
  bool short_steps = true;
  ForEachStep(
      key, [&](TextView step) { short_steps = short_steps && step.size() * kMostBytesPerUnit <= NAME_MAX; });
  // An upper bound that spares short keys the conversion. With a NAME_MAX of 255, a step of 85
  // units passes, while 86 may need up to 258 bytes and are counted exactly below.
  if (short_steps && key.size() * kMostBytesPerUnit < PATH_MAX) return;

  const std::string native = ToUtf8(key);
  if (native.size() >= PATH_MAX) Fail(FileError::kBadPath);
  for (size_t start = 0; start < native.size();) {
    const size_t end = std::min(native.find('/', start), native.size());
    if (end - start > NAME_MAX) Fail(FileError::kBadPath);
    start = end + 1;
  }
}

bool IsAtOrBelow(TextView key, TextView folder) {
  // The unit after the folder must be a separator, or "/ab" would lie below "/a". The root ends in
  // its own, hence the test for size 1.
  return BeginsWith(key, folder) &&
         (key.size() == folder.size() || key.data()[folder.size()] == u'/' || folder.size() == 1);
}

// "/" for an entry at the top.
TextView FolderOf(TextView key) {
  size_t last = key.size();
  while (last > 0 && key.data()[last - 1] != u'/') --last;
  // For "/a/b", last stops at 3 and the result is "/a". For "/a" it stops at 1, and the maximum
  // keeps the one unit "/".
  return key.substr(0, std::max<size_t>(last, 2) - 1);
}

// Shares ownership of the bytes, so that they stay readable and writable after the entry is
// removed or the file system is gone.
class MemoryFile : public platform::File {
 public:
  MemoryFile(std::shared_ptr<Bytes> contents, uint64_t number, Access access)
      : contents_(std::move(contents)), number_(number), access_(access) {}

  // The errors are those of the system for a descriptor opened without the access asked for.
  size_t ReadAt(uint64_t offset, MutableBytes buffer) override {
    if (access_ == Access::kWrite) Fail(FileError::kAccessDenied);
    const Bytes& bytes = *contents_;
    if (offset >= bytes.size() || buffer.empty()) return 0;  // an empty buffer may have no address
    const size_t count = std::min<uint64_t>(buffer.size(), bytes.size() - offset);
    std::memcpy(buffer.data(), bytes.data() + offset, count);
    return count;
  }

  void WriteAt(uint64_t offset, ByteView bytes) override {
    if (access_ == Access::kRead) Fail(FileError::kAccessDenied);
    if (bytes.empty()) return;
    const uint64_t end = Fitting(offset, bytes.size());
    if (end > contents_->size()) contents_->resize(end);
    std::memcpy(contents_->data() + offset, bytes.data(), bytes.size());
  }

  uint64_t Size() override { return contents_->size(); }

  std::optional<platform::FileStatus> Status() override { return StatusOf(contents_.get(), number_); }

  void Resize(uint64_t size) override {
    if (access_ == Access::kRead) Fail(FileError::kBadSeek);
    contents_->resize(Fitting(size, 0));
  }

 private:
  static uint64_t Fitting(uint64_t offset, uint64_t count) {
    // Subtracts rather than adds, so that a huge offset or count cannot wrap round and pass. The
    // first test keeps the subtraction itself from wrapping.
    if (offset > MemoryFileSystem::kMostBytes || count > MemoryFileSystem::kMostBytes - offset)
      Fail(FileError::kDiskFull);
    return offset + count;
  }

  std::shared_ptr<Bytes> contents_;
  uint64_t number_;
  Access access_;
};

}  // namespace

// Neither this nor KeyEqual folds case, so keys must be folded before they reach the map.
size_t MemoryFileSystem::KeyHash::operator()(const CString& key) const { return std::hash<TextView>()(key); }

bool MemoryFileSystem::KeyEqual::operator()(const CString& a, const CString& b) const {
  return a.size() == b.size() && BeginsWith(a, b);
}

// disk_ is declared before previous_, so it is set while the earlier file system is still in
// place. The other way round, it would be this object, and handing a call on would never end.
MemoryFileSystem::MemoryFileSystem(std::initializer_list<TextView> folders)
    : disk_(platform::GetFileSystem()), previous_(platform::SetFileSystem(this)) {
  for (const TextView folder : folders) Hold(Normalised(folder));
}

MemoryFileSystem::~MemoryFileSystem() { platform::SetFileSystem(previous_); }

std::optional<CString> MemoryFileSystem::KeyOf(TextView path) const {
  if (path.empty() || Holds(path, u'\0')) return std::nullopt;
  CString key = Normalised(path);
  const auto is_held = [](TextView candidate, const std::vector<CString>& folders) {
    return std::ranges::any_of(folders,
                               [&](const CString& folder) { return IsAtOrBelow(candidate, folder); });
  };
  // Folding is left until the spelling as given has failed to match.
  if (!is_held(key, held_folders_) && !is_held(Folded(key), folded_held_folders_)) return std::nullopt;
  ExpectFitting(key);
  return key;
}

void MemoryFileSystem::Hold(const CString& folder) {
  held_folders_.push_back(folder);
  folded_held_folders_.push_back(Folded(folder));
  // Added without ExpectFolderOf, so a held folder needs no entry for its parent.
  Add(folder, nullptr);
}

MemoryFileSystem::Entries::iterator MemoryFileSystem::Find(TextView key) {
  return entries_.find(Folded(key));
}

void MemoryFileSystem::ExpectFolderOf(TextView key) {
  const auto folder = Find(FolderOf(key));
  if (folder == entries_.end()) Fail(FileError::kNotFound);
  if (folder->second.contents) Fail(FileError::kBadPath);
}

MemoryFileSystem::Entries::iterator MemoryFileSystem::Add(const CString& key,
                                                          std::shared_ptr<Bytes> contents) {
  // A fresh number for each entry added, so a file made again under an old name has a new
  // identity.
  return entries_.insert_or_assign(Folded(key), Entry{key, std::move(contents), ++last_number_}).first;
}

std::unique_ptr<platform::File> MemoryFileSystem::Open(TextView path, Access access, Creation creation) {
  const std::optional<CString> key = KeyOf(path);
  if (!key) return disk_.Open(path, access, creation);
  auto entry = Find(*key);
  if (entry == entries_.end()) {
    if (creation == Creation::kOpenExisting) Fail(FileError::kNotFound);
    ExpectFolderOf(*key);
    entry = Add(*key, std::make_shared<Bytes>());
  } else if (!entry->second.contents) {
    Fail(FileError::kAccessDenied);
  } else if (creation == Creation::kCreateNew) {
    Fail(FileError::kAlreadyExists);
  } else if (creation == Creation::kCreateOrTruncate) {
    // Cleared in place, so that files already open on it see the truncation as well.
    entry->second.contents->clear();
  }
  return std::make_unique<MemoryFile>(entry->second.contents, entry->second.number, access);
}

void MemoryFileSystem::Remove(TextView path) {
  const std::optional<CString> key = KeyOf(path);
  if (!key) return disk_.Remove(path);
  const auto entry = Find(*key);
  if (entry == entries_.end()) Fail(FileError::kNotFound);
  if (!entry->second.contents) Fail(FileError::kAccessDenied);
  entries_.erase(entry);
}

void MemoryFileSystem::Rename(TextView from, TextView to) {
  constexpr FileError kOtherDevice = FileError::kGeneric;
  const std::optional<CString> source_key = KeyOf(from);
  std::optional<CString> target_key = KeyOf(to);
  if (!source_key && !target_key) return disk_.Rename(from, to);
  if (!source_key) Fail(disk_.Status(from) ? kOtherDevice : FileError::kNotFound);
  const auto source = Find(*source_key);
  if (source == entries_.end()) Fail(FileError::kNotFound);
  if (!source->second.contents) Fail(FileError::kAccessDenied);
  if (!target_key) Fail(kOtherDevice);

  // Names that differ only in case find the same entry, so such a rename succeeds and keeps the
  // old spelling. Going on would erase the source as its own target.
  if (const auto target = Find(*target_key); target == source) {
    return;
  } else if (target == entries_.end()) {
    ExpectFolderOf(*target_key);
  } else if (!target->second.contents) {
    Fail(FileError::kAccessDenied);
  } else {
    target_key = target->second.path;  // the name that the disk would have kept
    // Erasing from an unordered_map invalidates only the iterator erased, so source stays good.
    entries_.erase(target);
  }
  // Contents and number move along, so the file keeps its identity and stays shared with files
  // open on it. Taken out before the erase that destroys the entry.
  Entry moved = std::move(source->second);
  entries_.erase(source);
  moved.path = *target_key;
  entries_.insert_or_assign(Folded(*target_key), std::move(moved));
}

std::optional<platform::FileStatus> MemoryFileSystem::Status(TextView path) {
  try {
    const std::optional<CString> key = KeyOf(path);
    if (!key) return disk_.Status(path);
    const auto entry = Find(*key);
    if (entry == entries_.end()) return std::nullopt;
    return StatusOf(entry->second.contents.get(), entry->second.number);
  } catch (const CFileException&) {
    return std::nullopt;
  }
}

std::vector<CString> MemoryFileSystem::List(TextView folder) {
  std::vector<CString> names;
  try {
    const std::optional<CString> key = KeyOf(folder);
    if (!key) return disk_.List(folder);
    const auto found = Find(*key);
    if (found == entries_.end() || found->second.contents) return names;
    const CString prefix = found->first.size() == 1 ? found->first : found->first + u'/';
    for (const auto& [folded, entry] : entries_) {
      // With the root as the folder, its own entry equals the prefix and would be listed under an
      // empty name.
      if (folded.size() == prefix.size() || !BeginsWith(folded, prefix)) continue;
      // Cut from the path as written, at a length measured on the folded one, which relies on
      // folding keeping the length.
      const TextView name = TextView(entry.path).substr(prefix.size());
      if (!Holds(name, u'/')) names.emplace_back(name);
    }
    std::ranges::sort(names, [](const CString& a, const CString& b) { return IsBefore(a, b); });
  } catch (const CFileException&) {
    names.clear();
  }
  return names;
}

std::string MemoryFileSystem::NativeName(TextView path) {
  try {
    const std::optional<CString> key = KeyOf(path);
    if (!key) return disk_.NativeName(path);
    const auto entry = Find(*key);
    return ToUtf8(entry == entries_.end() ? *key : entry->second.path);
  } catch (const CFileException&) {
    // A key that does not fit has no entry, so the path is named by the disk.
    return disk_.NativeName(path);
  }
}

void MemoryFileSystem::CreateFolder(TextView path) {
  const std::optional<CString> key = KeyOf(path);
  if (!key) return disk_.CreateFolder(path);
  // A file of that name is in the way as much as a folder is.
  if (Find(*key) != entries_.end()) Fail(FileError::kAlreadyExists);
  ExpectFolderOf(*key);
  Add(*key, nullptr);
}

}  // namespace dictdriver::fuzz
