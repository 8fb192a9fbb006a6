// Gives a cell the type that the dictionary declares, whatever form the data source keeps it in.
#pragma once

#include <optional>

#include "dictdriver/automation.h"
#include "dictdriver/value_types.h"
#include "modules/engine/rows/cell.h"
#include "modules/engine/rows/moment.h"

namespace dictdriver::engine {

// Types whose values compare alike. One that is not known counts as text.
enum class TypeFamily { kNumber, kTruth, kMoment, kText, kBlob };

TypeFamily FamilyOf(DbValueType type);

// Overwrites `value`, or answers false for a cell that has no reading in `type`. A blank text in a column of
// numbers, truth values or dates is null. Decimals and 64-bit integers become VT_DECIMAL.
[[nodiscard]] bool ReadCellAs(DbValueType type, const Cell& cell, VARIANT& value);

// A number other than 0, or one of the usual words and their initials.
std::optional<bool> TruthOf(const Cell& cell);

std::optional<Moment> MomentOf(const Cell& cell, DbValueType type);

}  // namespace dictdriver::engine
