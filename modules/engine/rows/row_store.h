#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace dictdriver::engine {

// The packed rows that have been fetched, kept for moving back. It holds two pages in memory, the one being
// filled and the one last read; all others are in a temporary file, which a small result never needs.
// Failures of that file are thrown as EngineError.
class RowStore {
 public:
  uint64_t size() const { return spilled_rows_ + tail_.ends.size(); }

  // After a failure, earlier rows can still be read, but no more may be added.
  void Append(std::string_view row);

  // Valid until the next call. `index` is below size().
  std::string_view Read(uint64_t index);

 private:
  struct Page {
    std::string bytes;
    std::vector<uint32_t> ends;  // of each row

    std::string_view Row(size_t index) const;
  };

  // In the file, a page is its bytes followed by its ends.
  struct SpilledPage {
    uint64_t first_row;
    uint64_t offset;
    size_t byte_count;
    size_t row_count;
  };

  void SpillTail();
  void Load(const SpilledPage& page);

  Page tail_;
  Page loaded_;
  std::optional<uint64_t> first_loaded_row_;
  std::vector<SpilledPage> spilled_;
  uint64_t spilled_rows_ = 0;
  std::unique_ptr<platform::File> file_;
  uint64_t file_size_ = 0;
};

}  // namespace dictdriver::engine
