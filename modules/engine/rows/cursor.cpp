#include "modules/engine/rows/cursor.h"

#include <utility>

namespace dictdriver::engine {

Cursor::Cursor(std::unique_ptr<RowSource> source) : source_(std::move(source)) { FetchRow(); }

int64_t Cursor::Count() {
  while (FetchRow()) {
  }
  return Fetched();
}

void Cursor::MoveTo(int64_t position) {
  if (position < 0) {
    position_ = kBeforeFirst;
    return;
  }
  if (position < Fetched()) {
    spare_.Unpack(store_.Read(position));
  } else if (!FetchRow()) {
    position_ = Fetched();
    return;
  }
  current_.Swap(spare_);
  position_ = position;
}

bool Cursor::FetchRow() {
  if (!source_) {
    if (failure_) std::rethrow_exception(failure_);
    return false;
  }
  try {
    spare_.Clear();
    if (source_->Fetch(spare_)) {
      store_.Append(spare_.packed());
      return true;
    }
  } catch (...) {
    failure_ = std::current_exception();
    source_.reset();
    throw;
  }
  source_.reset();
  return false;
}

}  // namespace dictdriver::engine
