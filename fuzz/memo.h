// What a fuzzer makes of an input before the code under test sees it, kept for the inputs that follow: most
// of them are small mutations of one another, and making it (compressing, mostly) is no part of the search.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace dictdriver::fuzz {

// The last `capacity` values, by the text that they were made from. Once it is full, each new value takes the
// place of the oldest, so that a run frees as many blocks as it keeps: libFuzzer takes a run that allocates
// more than it frees for a possible leak, and runs it again.
template <typename Value>
class Memo {
 public:
  explicit Memo(size_t capacity) : capacity_(capacity) {
    values_.reserve(capacity);  // never rehashed, so that the positions in oldest_first_ stay valid
    oldest_first_.reserve(capacity);
  }
  Memo(const Memo&) = delete;
  Memo& operator=(const Memo&) = delete;

  // The value made from `key`: by `make()` when it is not kept. Valid until the next call.
  template <typename Make>
  const Value& Get(const std::string& key, Make make) {
    if (const auto kept = values_.find(key); kept != values_.end()) return kept->second;
    Value value = make();
    if (oldest_first_.size() == capacity_) values_.erase(oldest_first_[next_]);
    const auto added = values_.emplace(key, std::move(value)).first;
    if (oldest_first_.size() < capacity_) {
      oldest_first_.push_back(added);
    } else {
      oldest_first_[next_] = added;
      next_ = (next_ + 1) % capacity_;
    }
    return added->second;
  }

 private:
  using Values = std::unordered_map<std::string, Value>;

  const size_t capacity_;
  Values values_;
  std::vector<typename Values::iterator> oldest_first_;  // from next_ on, then from the start
  size_t next_ = 0;
};

}  // namespace dictdriver::fuzz
