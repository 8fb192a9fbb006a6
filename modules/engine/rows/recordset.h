#pragma once

#include <memory>
#include <span>

#include "modules/engine/rows/row_source.h"
#include "modules/engine/sql/select.h"
#include "platform/contracts/engine.h"

namespace dictdriver::engine {

// The rows of `source`, which has a cell for each of `columns`. It keeps no reference to their tables.
// Throws EngineError when the first row cannot be had.
RefPtr<IRecordset> NewRecordset(std::span<const ColumnRef> columns, std::unique_ptr<RowSource> source);

}  // namespace dictdriver::engine
