#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "modules/engine/rows/row_source.h"
#include "modules/engine/rows/row_store.h"

namespace dictdriver::engine {

// Moves in all directions over rows that come once and in order, fetching no more than a move needs.
//
// A move that fails throws and leaves the cursor where it was. Once the source has failed, every move beyond
// the rows that did arrive fails the same way, so a broken result is never taken for a short one.
class Cursor {
 public:
  // Starts before the first row, which it fetches to learn whether there is one.
  explicit Cursor(std::unique_ptr<RowSource> source);

  void MoveFirst() { MoveTo(0); }
  void MoveNext() { MoveTo(position_ + 1); }
  void MovePrevious() { MoveTo(position_ - 1); }
  void MoveLast() { MoveTo(Count() - 1); }

  bool IsBeforeFirst() const { return position_ == kBeforeFirst || Fetched() == 0; }
  bool IsAfterLast() const { return position_ == Fetched() || Fetched() == 0; }

  // Fetches all that is left.
  int64_t Count();

  // The row that the cursor was last on; it has no cells before the first move.
  const Row& row() const { return current_; }

 private:
  static constexpr int64_t kBeforeFirst = -1;

  int64_t Fetched() const { return static_cast<int64_t>(store_.size()); }
  void MoveTo(int64_t position);
  // Into `spare_` and the store. False at the end.
  bool FetchRow();

  std::unique_ptr<RowSource> source_;  // released, with its locks, as soon as it has ended or failed
  std::exception_ptr failure_;
  RowStore store_;
  int64_t position_ = kBeforeFirst;
  Row current_;
  Row spare_;
};

}  // namespace dictdriver::engine
