// A running query: its rows, once and in order.
#pragma once

#include "modules/engine/rows/row.h"

namespace dictdriver::engine {

class RowSource {
 public:
  virtual ~RowSource() = default;

  // Adds the next row's cells to `row`, or answers false at the end. Throws EngineError when the row cannot
  // be had. Not to be called again after either.
  virtual bool Fetch(Row& row) = 0;
};

}  // namespace dictdriver::engine
