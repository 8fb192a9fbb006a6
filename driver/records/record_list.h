#pragma once

#include <cstdint>
#include <utility>

#include "driver/records/record.h"

namespace dictdriver::driver {

// Destroys a list that was handed to the host. Accepts null.
template <typename Record>
void DestroyList(uint32_t count, Record** records) noexcept {
  if (!records) return;
  for (Record* record : std::span(records, count)) DestroyRecord(record);
  FreeBlock(records);
}

// A list of records on its way to the host.
template <typename Record>
class RecordList {
 public:
  RecordList() = default;
  RecordList(RecordList&& other) noexcept
      : count_(std::exchange(other.count_, 0)), records_(std::exchange(other.records_, nullptr)) {}
  ~RecordList() { DestroyList(count_, records_); }

  uint32_t size() const { return count_; }
  const Record& operator[](uint32_t index) const { return *records_[index]; }

  void Add(Owned<Record> record) { Append(count_, records_, std::move(record)); }

  template <typename Count>
  void HandOver(Count& count, Record**& records) && {
    count = static_cast<Count>(std::exchange(count_, 0));
    records = std::exchange(records_, nullptr);
  }

 private:
  uint32_t count_ = 0;
  Record** records_ = nullptr;
};

}  // namespace dictdriver::driver
