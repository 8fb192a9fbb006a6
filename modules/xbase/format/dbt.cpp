/*
 * Reads and appends memos, which start on block boundaries and are found by the block number that
 * a table's record holds. The table's version decides how Append frames a memo: level III ends it
 * with marks, the others put a mark and a length before it. Read goes by the mark it finds and
 * falls back to scanning for an end mark, except in a level IV table.
 */
#include "modules/xbase/format/dbt.h"

#include <array>

#include "modules/xbase/format/damaged_file.h"

namespace dictdriver::xbase {
namespace {

constexpr uint16_t kUsualBlockSize = 512;
constexpr size_t kNextFreeBlockOffset = 0;
constexpr size_t kBlockSizeOffset = 20;

// A level IV memo begins with a mark and a length that counts these eight bytes.
constexpr uint32_t kLevel4Mark = 0x0008FFFF;
constexpr uint32_t kLevel4PrefixSize = 8;
constexpr char kLevel3EndMark = 0x1A;

}  // namespace

MemoFile::MemoFile(std::unique_ptr<platform::File> file, DbfVersion version)
    : file_(std::move(file)), version_(version), block_size_(kUsualBlockSize) {
  std::array<uint8_t, kBlockSizeOffset + sizeof(uint16_t)> header{};
  Require(file_->ReadAt(0, header) == header.size(), FileKind::kMemo);
  const auto stated = LoadLittle<uint16_t>(header, kBlockSizeOffset);
  // A level III file keeps the usual size whatever these bytes hold, as does one that states 0.
  if (version != DbfVersion::kLevel3Memos && stated != 0) block_size_ = stated;
}

Bytes MemoFile::Empty() {
  Bytes header(kUsualBlockSize);
  StoreLittle<uint32_t>(header, kNextFreeBlockOffset, 1);
  StoreLittle<uint16_t>(header, kBlockSizeOffset, kUsualBlockSize);
  return header;
}

std::string MemoFile::Read(uint32_t block) {
  if (block == 0) return {};
  const uint64_t offset = uint64_t{block} * block_size_;
  std::array<uint8_t, kLevel4PrefixSize> prefix{};
  // A short read needs no check here: the missing bytes stay zero and cannot complete the mark.
  file_->ReadAt(offset, prefix);
  if (LoadLittle<uint32_t>(prefix) != kLevel4Mark) {
    Require(version_ != DbfVersion::kLevel4Memos, FileKind::kMemo);
    return ReadToEndMark(offset);
  }
  const auto length = LoadLittle<uint32_t>(prefix, sizeof kLevel4Mark);
  // Checked before the allocation, so that a damaged length cannot ask for up to 4 GB.
  Require(length >= kLevel4PrefixSize && offset + length <= file_->Size(), FileKind::kMemo);
  Bytes text(length - kLevel4PrefixSize);
  Require(file_->ReadAt(offset + kLevel4PrefixSize, text) == text.size(), FileKind::kMemo);
  return std::string(AsChars(text));
}

// Collects pieces until the first end mark. Reaching the end of the file without one is damage.
std::string MemoFile::ReadToEndMark(uint64_t offset) {
  std::string text;
  for (std::array<uint8_t, kUsualBlockSize> block{};;) {
    // Until the mark turns up the text holds all that was read, so its size is also the distance
    // covered.
    const std::string_view part = AsChars(ByteView(block).first(file_->ReadAt(offset + text.size(), block)));
    Require(!part.empty(), FileKind::kMemo);
    const size_t end = part.find(kLevel3EndMark);
    text += part.substr(0, end);
    if (end != std::string_view::npos) return text;
  }
}

// With blocks of 512, a level IV text of 600 bytes needs 608 with its prefix, so 2 blocks. In a
// file of 512 bytes it goes to block 1, and the next free block becomes 3.
uint32_t MemoFile::Append(std::string_view text) {
  const auto blocks_for = [this](uint64_t size) {
    return static_cast<uint32_t>((size + block_size_ - 1) / block_size_);
  };
  Bytes memo;
  if (version_ != DbfVersion::kLevel3Memos) {
    AppendLittle<uint32_t>(memo, kLevel4Mark);
    AppendLittle<uint32_t>(memo, static_cast<uint32_t>(text.size() + kLevel4PrefixSize));
  }
  AppendBytes(memo, AsBytes(text));
  if (version_ == DbfVersion::kLevel3Memos) memo.insert(memo.end(), 2, kLevel3EndMark);
  memo.resize(size_t{blocks_for(memo.size())} * block_size_);

  // Goes by the file's size, not by the header's next free block, so existing memos are not
  // overwritten. The header is updated last, once the memo is in place.
  const uint32_t block = blocks_for(file_->Size());
  file_->WriteAt(uint64_t{block} * block_size_, memo);
  std::array<uint8_t, sizeof(uint32_t)> next_free{};
  StoreLittle<uint32_t>(next_free, 0, block + blocks_for(memo.size()));
  file_->WriteAt(kNextFreeBlockOffset, next_free);
  return block;
}

}  // namespace dictdriver::xbase
