#include "modules/xbase/cursor.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace dictdriver::xbase {

const BoundKey& TagCursor::Bind(const XBaseKeyBinding& binding) {
  BoundKey key(binding, table_.layout());
  if (key != key_ || loaded_record_count_ != table_.record_count()) {
    loaded_record_count_.reset();
    key_ = std::move(key);
    LoadOrder();
    loaded_record_count_ = table_.record_count();
  }
  return key_;
}

void TagCursor::LoadOrder() {
  const uint32_t current = next_place_ > 0 && next_place_ <= order_.size() ? order_[next_place_ - 1] : 0;
  const Tag* tag = table_.FindTag(tag_name_);
  if (tag) {
    order_ = tag->order;
  } else {
    order_.resize(table_.record_count());
    std::iota(order_.begin(), order_.end(), 1);
  }
  std::erase_if(order_, [this](uint32_t number) { return table_.RecordAt(number).IsDeleted(); });
  if (!tag) {
    BuildSearch();
    std::vector<uint32_t> sorted;
    for (const SearchEntry& entry : search_) sorted.push_back(order_[entry.place]);
    order_ = std::move(sorted);
  }
  search_.clear();
  if (current != 0) next_place_ = std::find(order_.begin(), order_.end(), current) - order_.begin() + 1;
}

void TagCursor::BuildSearch() {
  std::vector<SearchEntry> entries;
  entries.reserve(order_.size());
  for (uint32_t place = 0; place < order_.size(); ++place) {
    entries.push_back({key_.SortFormOf(table_.RecordAt(order_[place])), place, place});
  }
  const auto precedes = [](const SearchEntry& a, const SearchEntry& b) {
    return std::tie(a.key, a.place) < std::tie(b.key, b.place);
  };
  if (!std::is_sorted(entries.begin(), entries.end(), precedes))
    std::sort(entries.begin(), entries.end(), precedes);
  for (size_t i = entries.size(); i-- > 1;) {
    entries[i - 1].first_place_from_here = std::min(entries[i - 1].place, entries[i].first_place_from_here);
  }
  search_ = std::move(entries);
}

std::optional<uint32_t> TagCursor::Next(bool from_start) {
  if (from_start) next_place_ = 0;
  return next_place_ < order_.size() ? std::optional(order_[next_place_++]) : std::nullopt;
}

std::optional<uint32_t> TagCursor::Seek(const uint8_t* key_buffer, XBaseReadMode mode) {
  if (search_.empty()) BuildSearch();
  const std::string key = key_.SortFormOf(key_buffer);
  const auto found = std::partition_point(search_.begin(), search_.end(),
                                          [&](const SearchEntry& entry) { return entry.key < key; });
  if (found == search_.end() || (mode == XBaseReadMode::kEqual && found->key != key)) {
    next_place_ = order_.size();
  } else {
    next_place_ = mode == XBaseReadMode::kEqual ? found->place : found->first_place_from_here;
  }
  return Next(/*from_start=*/false);
}

}  // namespace dictdriver::xbase
