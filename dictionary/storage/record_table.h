#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "dictionary/storage/model_allowance.h"
#include "dictionary/storage/xbase_table.h"

namespace dictdriver {

// Reads an open XBaseTable as rows of type `Row`. The rows are copies, so they stay good while other loads
// move the table's cursor. Each row that it gives is paid from the allowance, which is where every load of a
// model pays for what it reads; once that has run out, no row is given. It borrows the table and the
// allowance, and is cheap to copy.
template <typename Row>
class RecordTable {
 public:
  RecordTable(XBaseTable& table, ModelAllowance& allowance) : table_(&table), allowance_(&allowance) {}

  // Tells a damaged table, or one whose rows the allowance no longer pays for, from a missing row after a
  // read that gave nothing.
  bool LastReadFailed() const { return table_->LastReadFailed() || allowance_->HasRunOut(); }

  // The first row of the file.
  std::optional<Row> First() const { return CurrentIf(table_->ReadFirst()); }
  // The first row whose key in `tag`, a tag over one id, is `id`.
  std::optional<Row> Find(uint32_t id, size_t tag = 0) const { return CurrentIf(table_->Seek(tag, {id})); }
  // The row after the last one read, in the order of the first tag.
  std::optional<Row> Next(ReadFrom from = ReadFrom::kCursor) const {
    return CurrentIf(table_->ReadNext(0, from));
  }

  // Every row in the order of the first tag, or none when one of them cannot be read.
  std::optional<std::vector<Row>> ReadAll() const {
    std::vector<Row> records;
    if (!ForEach([&](Row& record) {
          records.push_back(std::move(record));
          return true;
        })) {
      return std::nullopt;
    }
    return records;
  }

  // The same one row at a time, until `visit` answers false. False then, and when a row cannot be read.
  template <typename Visit>
  bool ForEach(Visit visit) const {
    if (!table_->HasFiles()) return true;
    for (auto record = Next(ReadFrom::kStart); record; record = Next()) {
      if (!visit(*record)) return false;
    }
    return !LastReadFailed();
  }

  // The first `count` rows of one owner, by position. Fewer when rows are missing or cannot be read. Each is
  // a row of its own, and the records' counts are 16-bit, so what it holds is bounded by the file's rows and
  // by a few MiB.
  std::vector<Row> ReadGroup(uint32_t owner_id, size_t count) const {
    std::vector<Row> records;
    while (records.size() < count) {
      auto record = records.empty() ? CurrentIf(table_->SeekAtOrAfter(0, {owner_id, 0})) : Next();
      if (!record || record->owner_id != owner_id) break;
      records.push_back(std::move(*record));
    }
    return records;
  }

 private:
  std::optional<Row> CurrentIf(bool found) const {
    if (!found || allowance_->HasRunOut()) return std::nullopt;
    Row row = table_->GetRecord().template Decode<Row>();
    if (!allowance_->Charge(CostOfRow(row))) return std::nullopt;
    return row;
  }

  XBaseTable* table_;
  ModelAllowance* allowance_;
};

}  // namespace dictdriver
