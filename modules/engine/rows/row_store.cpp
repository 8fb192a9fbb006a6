#include "modules/engine/rows/row_store.h"

#include <algorithm>
#include <limits>

#include "modules/engine/engine_error.h"
#include "platform/temporary_files.h"

namespace dictdriver::engine {
namespace {

// Small enough to stay in the processor's cache. A page grows beyond it by its last row.
constexpr size_t kPageSize = size_t{256} * 1024;
constexpr size_t kLargestRow = std::numeric_limits<uint32_t>::max() - kPageSize;

constexpr char kUnreadable[] = "The temporary file that keeps the rows cannot be read.";

template <typename Container>
MutableBytes BytesOf(Container& items) {
  return {reinterpret_cast<uint8_t*>(items.data()), items.size() * sizeof(typename Container::value_type)};
}

}  // namespace

std::string_view RowStore::Page::Row(size_t index) const {
  const size_t begin = index == 0 ? 0 : ends[index - 1];
  return std::string_view(bytes).substr(begin, ends[index] - begin);
}

void RowStore::Append(std::string_view row) {
  if (row.size() > kLargestRow) throw EngineError("A row is too large.");
  if (tail_.bytes.size() >= kPageSize) SpillTail();
  tail_.bytes.append(row);
  tail_.ends.push_back(static_cast<uint32_t>(tail_.bytes.size()));
}

std::string_view RowStore::Read(uint64_t index) {
  if (index >= spilled_rows_) return tail_.Row(index - spilled_rows_);
  const auto after =
      std::upper_bound(spilled_.begin(), spilled_.end(), index,
                       [](uint64_t row, const SpilledPage& page) { return row < page.first_row; });
  const SpilledPage& page = *std::prev(after);
  if (first_loaded_row_ != page.first_row) Load(page);
  return loaded_.Row(index - page.first_row);
}

void RowStore::SpillTail() try {
  if (!file_) file_ = platform::OpenScratchFile();
  const ByteView ends = BytesOf(tail_.ends);
  file_->WriteAt(file_size_, AsBytes(tail_.bytes));
  file_->WriteAt(file_size_ + tail_.bytes.size(), ends);
  spilled_.push_back({spilled_rows_, file_size_, tail_.bytes.size(), tail_.ends.size()});
  file_size_ += tail_.bytes.size() + ends.size();
  spilled_rows_ += tail_.ends.size();
  tail_.bytes.clear();
  tail_.ends.clear();
} catch (const CFileException&) {
  throw EngineError("The rows cannot be kept in a temporary file.");
}

void RowStore::Load(const SpilledPage& page) try {
  first_loaded_row_.reset();
  loaded_.bytes.resize(page.byte_count);
  loaded_.ends.resize(page.row_count);
  uint64_t offset = page.offset;
  for (const MutableBytes part : {BytesOf(loaded_.bytes), BytesOf(loaded_.ends)}) {
    if (file_->ReadAt(offset, part) != part.size()) throw EngineError(kUnreadable);
    offset += part.size();
  }
  first_loaded_row_ = page.first_row;
} catch (const CFileException&) {
  throw EngineError(kUnreadable);
}

}  // namespace dictdriver::engine
