// Where things lie in a multiple-index file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dictdriver::xbase::mdx {

constexpr size_t kPageSize = 512;

namespace header {
constexpr size_t kCreated = 1;
constexpr size_t kTableName = 4;
constexpr size_t kPagesPerBlock = 20;
constexpr size_t kBlockSize = 22;
constexpr size_t kIsProduction = 24;
constexpr size_t kTagSlots = 25;
constexpr size_t kTagEntrySize = 26;
constexpr size_t kTagCount = 28;
constexpr size_t kPageCount = 32;
constexpr size_t kUpdated = 44;
constexpr size_t kRootTag = 529;  // the "higher tag" of the blank entry before the first
constexpr size_t kTagEntries = 544;
}  // namespace header

namespace entry {
constexpr size_t kHeaderPage = 0;
constexpr size_t kName = 4;
constexpr size_t kNameSize = 11;
constexpr size_t kKeyFormat = 15;
constexpr size_t kLowerTag = 16;
constexpr size_t kHigherTag = 17;
constexpr size_t kParentTag = 18;
constexpr size_t kVersion = 19;
constexpr size_t kKeyType = 20;
constexpr size_t kSize = 32;
}  // namespace entry

namespace tag {
constexpr size_t kRootPage = 0;
constexpr size_t kFlags = 8;
constexpr size_t kKeyType = 9;
constexpr size_t kKeyLength = 12;
constexpr size_t kMostKeys = 14;
constexpr size_t kItemLength = 18;
constexpr size_t kExpression = 24;
constexpr size_t kExpressionSize = 220;

constexpr uint8_t kDescendingFlag = 0x08;
constexpr uint8_t kUsualFlag = 0x10;
constexpr uint8_t kUniqueFlag = 0x40;
}  // namespace tag

// A count, then items {number, key}, then the last child's page, which is 0 in a leaf.
namespace node {
constexpr size_t kItems = 8;
constexpr size_t kNumberSize = 4;
constexpr size_t kOverhead = kItems + kNumberSize;
}  // namespace node

constexpr size_t kTagSlots = 48;
constexpr size_t kMostTags = kTagSlots - 1;
constexpr size_t kLongestKey = 100;

}  // namespace dictdriver::xbase::mdx
