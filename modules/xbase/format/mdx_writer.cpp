/*
 * Builds a complete multiple-index file in memory. For each tag BuildIndex parses the key
 * expression, computes and sorts the keys, stores the resulting order in the tag, and hands the
 * items to IndexWriter. The writer appends a block for the tag's header, then the blocks of its
 * tree, and finally links an entry into the name tree in the file's header. Finish comes last,
 * since it stores the totals.
 */
#include <algorithm>

#include "modules/xbase/format/mdx.h"
#include "modules/xbase/format/mdx_key.h"
#include "modules/xbase/format/mdx_layout.h"
#include "platform/text.h"

namespace dictdriver::xbase {
namespace {

using namespace mdx;

constexpr uint8_t kFormatVersion = 2;
constexpr uint16_t kPagesPerBlock = 2;
constexpr uint16_t kBlockSize = kPagesPerBlock * kPageSize;
// 2048 bytes, or pages 0 to 3, so the first tag's block is page 4. The 47 entries that kMostTags
// allows end exactly here: 544 + 47 * 32 = 2048.
constexpr size_t kHeaderSize = 2 * size_t{kBlockSize};

// A record in a leaf, or a child with the highest key below it.
struct Item {
  uint32_t number;
  IndexKey key;
};

// `records` must be a whole number of records. Deleted ones are left out but still counted, so
// that the numbers match the table.
std::vector<Item> SortedItems(const Tag& tag, const KeyFormula& formula, size_t record_length,
                              ByteView records) {
  std::vector<Item> items;
  for (uint32_t number = 1; !records.empty(); ++number, records = records.subspan(record_length)) {
    const Record record(records.first(record_length));
    if (!record.IsDeleted()) items.push_back({number, formula.KeyOf(record)});
  }
  // Descending swaps the operands instead of reversing the result, so equal keys keep the order of
  // their records both ways.
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    return tag.descending ? b.key < a.key : a.key < b.key;
  });
  // Needs the sort before it, as std::unique compares neighbours only. The lowest record number of
  // each key stays.
  if (tag.unique) {
    items.erase(
        std::unique(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key == b.key; }),
        items.end());
  }
  return items;
}

class IndexWriter {
 public:
  explicit IndexWriter(std::string_view table_name) : file_(kHeaderSize) {
    file_[0] = kFormatVersion;
    StoreToday(file_, header::kCreated);
    StoreToday(file_, header::kUpdated);
    // At most 15 characters, which leaves a zero before the next field.
    PutUpperCase(header::kTableName, table_name.substr(0, header::kPagesPerBlock - header::kTableName - 1));
    StoreLittle<uint16_t>(file_, header::kPagesPerBlock, kPagesPerBlock);
    StoreLittle<uint16_t>(file_, header::kBlockSize, kBlockSize);
    file_[header::kIsProduction] = 1;
    file_[header::kTagSlots] = kTagSlots;
    file_[header::kTagEntrySize] = entry::kSize;
  }

  void AddTag(const Tag& tag, const KeyFormula& formula, std::vector<Item> items) {
    // Rounded up to a multiple of 4: a key of 10 bytes gives 4 + 10 = 14, so 16. WriteTree and
    // MostKeys rely on this being set first.
    item_length_ = (node::kNumberSize + formula.length() + 3) / 4 * 4;
    const uint32_t page = NewBlock();
    const uint32_t root = WriteTree(std::move(items));

    // Taken only now, because WriteTree grows the file, which may move its bytes and invalidate
    // earlier views.
    const MutableBytes block = BlockAt(page);
    StoreLittle<uint32_t>(block, tag::kRootPage, root);
    block[tag::kFlags] =
        tag::kUsualFlag | (tag.descending ? tag::kDescendingFlag : 0) | (tag.unique ? tag::kUniqueFlag : 0);
    block[tag::kKeyType] = static_cast<uint8_t>(formula.type());
    StoreLittle<uint16_t>(block, tag::kKeyLength, static_cast<uint16_t>(formula.length()));
    StoreLittle<uint16_t>(block, tag::kMostKeys, static_cast<uint16_t>(MostKeys()));
    StoreLittle<uint16_t>(block, tag::kItemLength, static_cast<uint16_t>(item_length_));
    std::copy(tag.expression.begin(), tag.expression.end(), block.begin() + tag::kExpression);
    AddEntry(tag.name, page, formula.type());
  }

  Bytes Finish() && {
    StoreLittle<uint16_t>(file_, header::kTagCount, tag_count_);
    StoreLittle<uint32_t>(file_, header::kPageCount, PageCount());
    return std::move(file_);
  }

 private:
  uint32_t PageCount() const { return static_cast<uint32_t>(file_.size() / kPageSize); }
  // Items of 16 bytes give (1024 - 12) / 16 = 63. Even the longest key, with items of 104, leaves
  // 9.
  size_t MostKeys() const { return (kBlockSize - node::kOverhead) / item_length_; }
  MutableBytes BlockAt(uint32_t page) { return MutableBytes(file_).subspan(page * kPageSize, kBlockSize); }

  // Answers the block's first page. The new bytes are zero, and the code below counts on that for
  // closing zeros, empty nodes and the end of a leaf.
  uint32_t NewBlock() {
    file_.resize(file_.size() + kBlockSize);
    return PageCount() - kPagesPerBlock;
  }

  void PutUpperCase(size_t offset, std::string_view text) {
    std::transform(text.begin(), text.end(), &file_[offset], ToAsciiUpper<char>);
  }

  // Tags are numbered from 1.
  static size_t EntryOffset(uint8_t number) { return header::kTagEntries + (number - 1) * entry::kSize; }

  std::string_view NameOf(uint8_t number) const {
    return TerminatedChars(ByteView(file_).subspan(EntryOffset(number) + entry::kName, entry::kNameSize));
  }

  // The entries form a search tree by name.
  void AddEntry(std::string_view name, uint32_t page, ColumnType key_type) {
    const size_t offset = EntryOffset(++tag_count_);
    StoreLittle<uint32_t>(file_, offset + entry::kHeaderPage, page);
    PutUpperCase(offset + entry::kName, name);
    file_[offset + entry::kKeyFormat] = tag::kUsualFlag;
    file_[offset + entry::kVersion] = kFormatVersion;
    file_[offset + entry::kKeyType] = static_cast<uint8_t>(key_type);

    // The offset of the byte to fill with the new entry's number. It moves down the tree until it
    // finds a 0, which stands for no child. Names B, A, C make B the root, with A as its lower tag
    // and C as its higher one.
    size_t link = header::kRootTag;
    while (const uint8_t parent = file_[link]) {
      // Overwritten at each step down, so the last one passed remains; the root keeps 0.
      file_[offset + entry::kParentTag] = parent;
      link =
          EntryOffset(parent) + (NameOf(tag_count_) < NameOf(parent) ? entry::kLowerTag : entry::kHigherTag);
    }
    file_[link] = tag_count_;
  }

  // Level by level from the leaves, each filled evenly. Answers the root's page.
  uint32_t WriteTree(std::vector<Item> level) {
    // A block of zeros reads as a leaf without items.
    if (level.empty()) return NewBlock();
    // `leaves` forces a first pass, so that a single record still gets a leaf. Later passes build
    // branches until one node is left.
    for (bool leaves = true; leaves || level.size() > 1; leaves = false) {
      // Rounded up. With 63 keys to a node, 130 items need 3 nodes, and the bounds 0, 43, 86, 130
      // fill them with 43, 43 and 44.
      const size_t nodes = (level.size() + MostKeys() - 1) / MostKeys();
      std::vector<Item> parents;
      for (size_t i = 0; i < nodes; ++i) {
        const std::span<const Item> items(level.data() + level.size() * i / nodes,
                                          level.data() + level.size() * (i + 1) / nodes);
        parents.push_back({WriteNode(items, leaves), items.back().key});
      }
      level = std::move(parents);
    }
    return level.front().number;
  }

  uint32_t WriteNode(std::span<const Item> items, bool is_leaf) {
    const uint32_t page = NewBlock();
    const MutableBytes block = BlockAt(page);
    // A branch stores no key for its last child. That child's number lands right after the last
    // key, in the place that stays 0 in a leaf.
    const size_t keys = is_leaf ? items.size() : items.size() - 1;
    StoreLittle<uint32_t>(block, 0, static_cast<uint32_t>(keys));
    for (size_t i = 0; i < items.size(); ++i) {
      const MutableBytes item = block.subspan(node::kItems + i * item_length_);
      StoreLittle<uint32_t>(item, 0, items[i].number);
      if (i < keys)
        std::copy(items[i].key.stored.begin(), items[i].key.stored.end(), item.begin() + node::kNumberSize);
    }
    return page;
  }

  Bytes file_;
  uint8_t tag_count_ = 0;
  size_t item_length_ = 0;  // of the tag that is being written
};

}  // namespace

std::optional<Bytes> BuildIndex(std::string_view table_name, std::span<Tag> tags, const DbfLayout& layout,
                                ByteView records) {
  if (tags.size() > kMostTags) return std::nullopt;
  IndexWriter writer(table_name);
  for (Tag& tag : tags) {
    const std::optional<KeyFormula> formula = KeyFormula::Parse(tag.expression, layout);
    // A name must be shorter than its field, so that NameOf finds a closing zero.
    if (!formula || tag.name.empty() || tag.name.size() >= entry::kNameSize) return std::nullopt;
    std::vector<Item> items = SortedItems(tag, *formula, layout.record_length, records);
    // Copied out before the items are moved into the writer.
    tag.order.resize(items.size());
    std::transform(items.begin(), items.end(), tag.order.begin(),
                   [](const Item& item) { return item.number; });
    writer.AddTag(tag, *formula, std::move(items));
  }
  return std::move(writer).Finish();
}

}  // namespace dictdriver::xbase
