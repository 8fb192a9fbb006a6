/*
 * Reads a whole multiple-index file into tags, distrusting each page number, count and length in
 * it. ReadTags walks the entries in the header, ReadTag follows an entry to the tag's own block,
 * and ReadTree walks from the root to the leaves to collect record numbers. One set of visited
 * pages is shared by the whole file, so two tags cannot share a block either. Keys are skipped
 * over, and their order is not checked.
 */
#include "modules/xbase/format/damaged_file.h"
#include "modules/xbase/format/mdx.h"
#include "modules/xbase/format/mdx_layout.h"
#include "platform/text.h"

namespace dictdriver::xbase {
namespace {

using namespace mdx;

void Check(bool condition) { Require(condition, FileKind::kIndex); }

class IndexReader {
 public:
  // One flag for each page, and one more for a partial page at the end.
  IndexReader(ByteView file, uint32_t record_count)
      : file_(file), record_count_(record_count), visited_(file.size() / kPageSize + 1) {
    Check(file.size() >= header::kTagEntries);
    block_size_ = LoadLittle<uint16_t>(file, header::kBlockSize);
    Check(block_size_ >= kPageSize);
  }

  std::vector<Tag> ReadTags() {
    const size_t count = LoadLittle<uint16_t>(file_, header::kTagCount);
    Check(count <= kTagSlots && header::kTagEntries + count * entry::kSize <= file_.size());
    std::vector<Tag> tags;
    for (size_t i = 0; i < count; ++i)
      tags.push_back(ReadTag(file_.subspan(header::kTagEntries + i * entry::kSize)));
    return tags;
  }

 private:
  // Each block belongs to one place in one tree, which rules out cycles. The file's last block may be short.
  ByteView Visit(uint32_t page, size_t least_size) {
    const uint64_t offset = uint64_t{page} * kPageSize;
    // Page 0 is the file's header, so no block can start there.
    Check(page != 0 && offset + least_size <= file_.size() && !visited_[page]);
    visited_[page] = true;
    return file_.subspan(offset, std::min(block_size_, file_.size() - offset));
  }

  Tag ReadTag(ByteView tag_entry) {
    const ByteView block =
        Visit(LoadLittle<uint32_t>(tag_entry, entry::kHeaderPage), tag::kExpression + tag::kExpressionSize);
    return {
        .name = std::string(Trimmed(TerminatedChars(tag_entry.subspan(entry::kName, entry::kNameSize)), " ")),
        .expression = std::string(TerminatedChars(block.subspan(tag::kExpression, tag::kExpressionSize))),
        .descending = (block[tag::kFlags] & tag::kDescendingFlag) != 0,
        .unique = (block[tag::kFlags] & tag::kUniqueFlag) != 0,
        .order = ReadTree(LoadLittle<uint32_t>(block, tag::kRootPage),
                          LoadLittle<uint16_t>(block, tag::kItemLength))};
  }

  std::vector<uint32_t> ReadTree(uint32_t root, size_t item_length) {
    Check(item_length > node::kNumberSize);
    std::vector<uint32_t> order;
    std::vector<bool> listed(size_t{record_count_} + 1);
    // A stack, so the tree's depth costs no recursion. Children are pushed last to first and so
    // popped first to last, which lists the leaves from left to right.
    for (std::vector<uint32_t> pending{root}; !pending.empty();) {
      const ByteView block = Visit(pending.back(), node::kOverhead);
      pending.pop_back();
      const size_t count = LoadLittle<uint32_t>(block);
      // The overhead includes the number after the last item, so number_at(count) below stays
      // inside the block.
      Check(node::kOverhead + count * item_length <= block.size());
      const auto number_at = [&](size_t i) {
        return LoadLittle<uint32_t>(block, node::kItems + i * item_length);
      };

      // A branch has one child more than it has keys, and that number is the last one. A leaf has
      // 0 there, and so does an empty tree's root.
      if (const bool is_branch = number_at(count) != 0; is_branch) {
        for (size_t i = count + 1; i-- > 0;) pending.push_back(number_at(i));
        continue;
      }
      for (size_t i = 0; i < count; ++i) {
        const uint32_t record = number_at(i);
        // Callers can use these numbers on the table without checking them again, and no record
        // turns up twice.
        Check(record >= 1 && record <= record_count_ && !listed[record]);
        listed[record] = true;
        order.push_back(record);
      }
    }
    return order;
  }

  ByteView file_;
  uint32_t record_count_;
  size_t block_size_ = 0;
  std::vector<bool> visited_;
};

}  // namespace

std::vector<Tag> ReadIndex(ByteView file, uint32_t record_count) {
  return IndexReader(file, record_count).ReadTags();
}

}  // namespace dictdriver::xbase
