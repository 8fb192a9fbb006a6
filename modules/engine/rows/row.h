// One row, packed into bytes that can be put aside and taken up again.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/engine/rows/cell.h"

namespace dictdriver::engine {

// Each cell is its kind, then a number or a length and bytes. The packing never leaves the process, so it is
// in the machine's own byte order. A row that is cleared and filled again reuses its memory.
class Row {
 public:
  void Clear() {
    size_ = 0;
    offsets_.clear();
  }

  void Swap(Row& other) noexcept {
    buffer_.swap(other.buffer_);
    std::swap(size_, other.size_);
    offsets_.swap(other.offsets_);
  }

  void Add(const Cell& cell) {
    const size_t end = size_ + PackedSize(cell);
    if (end > buffer_.size()) buffer_.resize(end);
    offsets_.push_back(size_);
    char* payload = Store(buffer_.data() + size_, cell.kind);
    size_ = end;
    switch (cell.kind) {
      case Cell::Kind::kNull: break;
      case Cell::Kind::kInteger: Store(payload, cell.integer); break;
      case Cell::Kind::kReal: Store(payload, cell.real); break;
      case Cell::Kind::kText:
      case Cell::Kind::kBlob:
        cell.bytes.copy(Store(payload, static_cast<Length>(cell.bytes.size())), cell.bytes.size());
        break;
    }
  }

  size_t cell_count() const { return offsets_.size(); }

  // The cell borrows from the row.
  Cell operator[](size_t column) const {
    const char* at = buffer_.data() + offsets_[column];
    const char* payload = at + sizeof(Cell::Kind);
    switch (const auto kind = Load<Cell::Kind>(at)) {
      case Cell::Kind::kNull: break;
      case Cell::Kind::kInteger: return Cell::Integer(Load<int64_t>(payload));
      case Cell::Kind::kReal: return Cell::Real(Load<double>(payload));
      case Cell::Kind::kText:
      case Cell::Kind::kBlob:
        return {.kind = kind, .bytes = {payload + sizeof(Length), Load<Length>(payload)}};
    }
    return {};
  }

  std::string_view packed() const { return {buffer_.data(), size_}; }

  // `packed` is what packed() gave for some row.
  void Unpack(std::string_view packed) {
    Clear();
    buffer_.assign(packed.begin(), packed.end());
    while (size_ < packed.size()) {
      offsets_.push_back(size_);
      size_ += PackedSize((*this)[cell_count() - 1]);
    }
  }

 private:
  using Length = uint32_t;

  static size_t PackedSize(const Cell& cell) {
    switch (cell.kind) {
      case Cell::Kind::kNull: break;
      case Cell::Kind::kInteger: return sizeof cell.kind + sizeof cell.integer;
      case Cell::Kind::kReal: return sizeof cell.kind + sizeof cell.real;
      case Cell::Kind::kText:
      case Cell::Kind::kBlob: return sizeof cell.kind + sizeof(Length) + cell.bytes.size();
    }
    return sizeof cell.kind;
  }

  template <typename T>
  static T Load(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }

  // Answers the place after the value.
  template <typename T>
  static char* Store(char* at, T value) {
    std::memcpy(at, &value, sizeof value);
    return at + sizeof value;
  }

  std::vector<char> buffer_;
  size_t size_ = 0;
  std::vector<size_t> offsets_;
};

}  // namespace dictdriver::engine
