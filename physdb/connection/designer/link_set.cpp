/*
 * Edits the two ends of a link and turns them into a definition that can be validated. Each end
 * counts as a use of its table, which keeps DesignerTableList from removing that table. The field
 * numbers refer to the current table: they are checked on insertion and cleared when the table
 * changes.
 */
#include "physdb/connection/designer/link_set.h"

#include "tolib/messages.h"

namespace dictdriver {
namespace {

CSErrorCode Reported(CSErrorCode code) {
  ReportError(code);
  return code;
}

}  // namespace

void DesignerLinkEnd::SetTable(DesignerTable* table) {
  // Setting the same table again keeps the chosen fields.
  if (table == table_) return;
  if (table) table->BeginUse();
  if (table_) table_->EndUse();
  table_ = table;
  RemoveAll();
}

const PhysDbFieldDef* DesignerLinkEnd::GetField(size_t position) const {
  // A valid position implies a table, because InsertAt refuses fields without one and SetTable
  // clears them.
  return position < field_numbers_.size() ? &table_->GetDefinition().fields[field_numbers_[position]]
                                          : nullptr;
}

bool DesignerLinkEnd::InsertAt(uint16_t field_number, size_t position) {
  // A position equal to the count appends: with 2 fields, 2 is accepted and 3 refused.
  if (!table_ || field_number >= table_->GetDefinition().fields.size() || position > field_numbers_.size())
    return false;
  field_numbers_.insert(field_numbers_.begin() + static_cast<ptrdiff_t>(position), field_number);
  return true;
}

void DesignerLinkEnd::RemoveAt(size_t position) {
  if (position < field_numbers_.size())
    field_numbers_.erase(field_numbers_.begin() + static_cast<ptrdiff_t>(position));
}

std::optional<PhysDbLinkDef> DesignerLinkSet::ToLinkDefinition() const {
  if (!from.GetTable() || !to.GetTable()) return std::nullopt;
  return PhysDbLinkDef{.from_table_id = from.GetTable()->GetDefinition().id,
                       .from_fields = from.GetFieldNumbers(),
                       .to_table_id = to.GetTable()->GetDefinition().id,
                       .index_fields = to.GetFieldNumbers()};
}

CSErrorCode DesignerLinkSet::Validate(const PhysDbDefinitionSet& definitions) const {
  const std::optional<PhysDbLinkDef> link = ToLinkDefinition();
  // Returns at once, since the checks below use both tables.
  if (!link) return Reported(CSErrorCode::kLinkTableMissing);
  const PhysDbTableDef& target = to.GetTable()->GetDefinition();
  // An index number beyond the table's indexes counts as no index.
  const bool has_index = index_number && *index_number < target.indexes.size();
  const bool can_look_up = has_index || AreOnSameServer(from.GetTable()->GetDefinition(), target);
  const CSErrorCode first = can_look_up ? CSErrorCode::kOk : Reported(CSErrorCode::kLinkNeedsIndex);
  // Runs even when the index check has failed, so the user sees both problems in one go; the
  // earlier code still wins.
  const CSErrorCode second = definitions.ValidateLink(*link, Report::kToUser);
  return Failed(first) ? first : second;
}

}  // namespace dictdriver
