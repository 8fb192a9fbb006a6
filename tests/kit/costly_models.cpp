/*
 * Inflates small dictionaries by repetition: a few rows are referred to many times, or one
 * expression is repeated in many formulas. The functions that work on rows append entries directly
 * and keep the counts in the owning rows in step with them.
 */
#include "tests/kit/costly_models.h"

#include <algorithm>
#include <utility>

namespace dictdriver::kit {
namespace {

// An id that no row of the builder's has.
constexpr uint32_t kNoSuchField = 9'999'999;
constexpr uint32_t kSharedIndex = 9'999'000;

}  // namespace

DictionaryBuilder OneSmallTable(const SourcePlan& source) {
  return DictionaryBuilder().AddTable({u"T", source, {{u"A", DB_TYPE_INT32}, {u"B", DB_TYPE_INT32}}});
}

// The table must have a field if the keys are to name one. The index and its keys are stored once,
// however many memberships point to them.
DictionaryRows WithSharedIndexRow(DictionaryRows rows, uint16_t memberships, uint16_t keys,
                                  bool keys_name_a_field) {
  PhysicalTableRecord& table = rows.physical_tables.front();
  const uint32_t field =
      keys_name_a_field
          ? std::ranges::find(rows.physical_table_fields, table.id, &MemberRecord::owner_id)->member_id
          : kNoSuchField;
  rows.indexes.push_back({.id = kSharedIndex, .name = u"Shared", .key_field_count = keys});
  for (uint32_t key = 1; key <= keys; ++key) {
    rows.index_fields.push_back({kSharedIndex, field, static_cast<uint16_t>(key)});
  }
  for (uint32_t i = 1; i <= memberships; ++i) {
    rows.physical_table_indexes.push_back(
        {table.id, kSharedIndex, static_cast<uint16_t>(table.index_count + i)});
  }
  // Raised only after the loop, which numbers the new entries from the old count: with 2 indexes
  // before, the first new one gets position 3.
  table.index_count += memberships;
  return rows;
}

DictionaryBuilder WithLongFormulas(DictionaryBuilder builder, size_t count, size_t length) {
  // This takes 5 characters and each further term 8, so a length of 20 gives 13, and one below 13
  // still gives these 5.
  CString text = u"{T.A}";
  while (text.size() + 8 <= length) text += u" + {T.A}";
  for (size_t i = 0; i < count; ++i) builder.AddFormula({u"F" + IntegerText(static_cast<int>(i)), text});
  return builder;
}

// Works on the second view if there is one, else on the first, and on the first table listed for
// it. That table must have a declared field to repeat.
DictionaryRows WithRepeatedWideTable(DictionaryRows rows, uint16_t times, uint16_t fields) {
  ViewRecord& view = rows.views.size() > 1 ? rows.views[1] : rows.views.front();
  TableRecord& table = *std::ranges::find(
      rows.tables, std::ranges::find(rows.view_tables, view.id, &MemberRecord::owner_id)->member_id,
      &TableRecord::id);
  // Copied rather than referred to, because the next statement erases the row it comes from.
  const MemberRecord first_field = *std::ranges::find(rows.table_fields, table.id, &MemberRecord::owner_id);
  std::erase_if(rows.table_fields, [&](const MemberRecord& entry) { return entry.owner_id == table.id; });
  for (uint32_t position = 1; position <= fields; ++position) {
    rows.table_fields.push_back({table.id, first_field.member_id, static_cast<uint16_t>(position)});
  }
  table.field_count = fields;
  for (uint32_t i = 1; i <= times; ++i) {
    // Positions continue after the old table count, which is therefore raised only after the loop.
    rows.view_tables.push_back({view.id, table.id, static_cast<uint16_t>(view.table_count + i)});
  }
  view.table_count += times;
  return rows;
}

}  // namespace dictdriver::kit
