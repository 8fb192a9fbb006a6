/*
 * Reads a table, its index and its memos into memory, and writes them back whole. PutText and
 * PutNumber fill a pending record, Insert appends it to the records, and Save writes the files.
 * Until then, the layout keeps the count of the last load or save while record_count() follows the
 * bytes in memory, and a difference between the two means unsaved records. The index is rebuilt
 * only when FindTag or Save needs it after an insertion.
 */
#include "modules/xbase/table.h"

#include <algorithm>

#include "modules/xbase/failure.h"
#include "platform/path.h"

namespace dictdriver::xbase {
namespace {

CString IndexPathOf(TextView path) { return platform::WithExtension(path, u".mdx"); }
CString MemoPathOf(TextView path) { return platform::WithExtension(path, u".dbt"); }

Bytes ReadIfPresent(TextView path) {
  return platform::GetFileSystem().Status(path) ? platform::ReadWholeFile(path) : Bytes();
}

// The index is named after the bare file name, so orders.dbf gives orders. The tags are passed
// writable, which FindTag relies on to bring their order up to date.
Bytes IndexOf(TextView path, std::span<Tag> tags, const DbfLayout& layout, ByteView records) {
  const std::string name = ToUtf8(platform::WithExtension(platform::FileNameOf(path), {}));
  std::optional<Bytes> index = BuildIndex(name, tags, layout, records);
  Expect(index.has_value());
  return *std::move(index);
}

// A file over borrowed bytes.
class MemoryFile : public platform::File {
 public:
  explicit MemoryFile(Bytes& bytes) : bytes_(bytes) {}

  size_t ReadAt(uint64_t offset, MutableBytes buffer) override {
    // An offset past the end is pulled back to it, as subspan needs. Of 10 bytes, a read of 4 at
    // offset 8 gives 2, and one at offset 12 gives 0.
    const ByteView rest = ByteView(bytes_).subspan(std::min(offset, Size()));
    const size_t count = std::min(rest.size(), buffer.size());
    std::copy_n(rest.begin(), count, buffer.begin());
    return count;
  }

  void WriteAt(uint64_t offset, ByteView bytes) override {
    // Grows the bytes when needed but never shrinks them: 4 bytes written at offset 8 of 10 make
    // 12. The data pointer is taken afterwards, since resizing can move the buffer.
    Resize(std::max(Size(), offset + bytes.size()));
    std::copy(bytes.begin(), bytes.end(), bytes_.data() + offset);
  }

  uint64_t Size() override { return bytes_.size(); }
  void Resize(uint64_t size) override { bytes_.resize(size); }

 private:
  Bytes& bytes_;
};

void RemoveIfPossible(TextView path) {
  try {
    platform::GetFileSystem().Remove(path);
  } catch (const CFileException&) {
    // The failure that led here is the one to report.
  }
}

}  // namespace

void Table::Create(TextView path, std::vector<Column> columns, std::vector<Tag> tags) {
  const std::optional<DbfLayout> layout = DbfLayout::For(std::move(columns), !tags.empty());
  Expect(layout.has_value());
  // All contents are built before the first write, so a layout or index that can't be made leaves
  // the disk untouched.
  std::vector<std::pair<CString, Bytes>> files;
  files.emplace_back(path, layout->Encode({}));
  if (layout->has_index) files.emplace_back(IndexPathOf(path), IndexOf(path, tags, *layout, {}));
  if (layout->version != DbfVersion::kPlain) files.emplace_back(MemoPathOf(path), MemoFile::Empty());
  try {
    for (const auto& [name, contents] : files) platform::WriteWholeFile(name, contents);
  } catch (...) {
    // Goes through all the names, as the failed write may have left part of a file. Some may not
    // exist yet, hence the tolerant removal.
    for (const auto& [name, contents] : files) RemoveIfPossible(name);
    throw;
  }
}

Table::Table(TextView path, TextView memo_path)
    : path_(path), memo_path_(memo_path), records_(platform::ReadWholeFile(path)) {
  layout_ = DbfLayout::Parse(records_, records_.size());
  records_.erase(records_.begin(), records_.begin() + layout_.header_length);
  // Drops whatever follows the last counted record, so that record_count() can divide the size by
  // the record length: 60 bytes at 20 each are 3 records. The product is computed as size_t to
  // keep it from overflowing 32 bits.
  records_.resize(size_t{layout_.record_count} * layout_.record_length);
  new_record_.assign(layout_.record_length, ' ');

  // Needs the trimmed records, because the index is read against their count. A missing index file
  // leaves the table without tags.
  if (const Bytes index = ReadIfPresent(IndexPathOf(path)); !index.empty())
    tags_ = ReadIndex(index, record_count());
  if (!memo_path.empty()) memo_bytes_ = ReadIfPresent(memo_path);
  if (!memo_bytes_.empty()) OpenMemos();
}

// The memo file works directly on memo_bytes_, so Save finds appended memos there without copying
// them back.
void Table::OpenMemos() { memos_.emplace(std::make_unique<MemoryFile>(memo_bytes_), layout_.version); }

// Numbers run from 1 to record_count(). With records of 20 bytes, number 3 starts at byte 40.
Record Table::RecordAt(uint32_t number) const {
  return Record(
      ByteView(records_).subspan(size_t{number - 1} * layout_.record_length, layout_.record_length));
}

const Tag* Table::FindTag(std::string_view name) {
  // Unsaved insertions leave the order of the tags behind, and building the index renews it. After
  // Save they are in step already, since it builds the index too.
  if (record_count() != layout_.record_count && !tags_.empty()) CurrentIndex();
  const auto found = std::find_if(tags_.begin(), tags_.end(),
                                  [&](const Tag& tag) { return EqualsIgnoringAsciiCase(tag.name, name); });
  return found == tags_.end() ? nullptr : &*found;
}

const Bytes& Table::CurrentIndex() {
  if (index_.empty()) index_ = IndexOf(path_, tags_, layout_, records_);
  return index_;
}

std::string& Table::FetchMemo(uint32_t block) {
  return fetched_memo_ = memos_ ? memos_->Read(block) : std::string();
}

const Column& Table::ColumnAt(size_t position) const {
  Expect(position < layout_.columns.size());
  return layout_.columns[position];
}

void Table::PutText(size_t position, std::string_view text) {
  const Column& column = ColumnAt(position);
  // Empty text for a memo column is put into the record directly, so it takes up no space in the
  // memo file.
  if (column.type != ColumnType::kMemo || text.empty()) {
    Expect(xbase::PutText(new_record_, column, text), XBaseResult::kValueDoesNotFit);
    return;
  }
  Expect(!memo_path_.empty());
  // The first memo of a table without a memo file starts one in memory; it reaches the disk with
  // Save.
  if (!memos_) {
    memo_bytes_ = MemoFile::Empty();
    OpenMemos();
  }
  // The record itself holds only the number that Append returns.
  PutNumber(position, memos_->Append(text));
}

void Table::PutNumber(size_t position, double number) {
  Expect(xbase::PutNumber(new_record_, ColumnAt(position), number), XBaseResult::kValueDoesNotFit);
}

uint32_t Table::Insert() {
  // Checked at the first unsaved insertion only, since neither tags nor columns change between
  // insertions. A tag whose key can't be computed would make the index impossible to rebuild, so
  // it stops the insertion before the records change.
  const bool is_first = record_count() == layout_.record_count;
  const auto can_update = [this](const Tag& tag) { return CanComputeKey(tag.expression, layout_); };
  Expect(!is_first || std::all_of(tags_.begin(), tags_.end(), can_update), XBaseResult::kCannotWrite);
  AppendBytes(records_, new_record_);
  // Fields that aren't set for the next record stay blank instead of repeating this one's.
  std::fill(new_record_.begin(), new_record_.end(), ' ');
  index_.clear();
  return record_count();
}

void Table::Save() {
  if (record_count() == layout_.record_count) return;
  // Memos go first: if writing them fails, the table file doesn't yet refer to them.
  if (memos_) platform::WriteWholeFile(memo_path_, memo_bytes_);
  platform::WriteWholeFile(path_, layout_.Encode(records_));
  if (!tags_.empty()) platform::WriteWholeFile(IndexPathOf(path_), CurrentIndex());
  // Comes last, so that after a failed write the records still count as unsaved and Save can be
  // called again.
  layout_.record_count = record_count();
}

}  // namespace dictdriver::xbase
