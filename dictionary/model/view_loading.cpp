// A view's way out of the dictionary's own tables.
#include <utility>

#include "dictionary/model/dictionary.h"

namespace dictdriver {
namespace {

// Adds to `members` the first `count` that `memberships` lists for the view, each filled by `load` from its
// row in `rows`.
template <typename Member, typename Row>
bool LoadMembers(DictionaryView& view, OwnedList<Member>& members, size_t count,
                 RecordTable<MemberRecord> memberships, RecordTable<Row> rows,
                 void (Member::*load)(const Row&)) {
  const std::vector<MemberRecord> entries = memberships.ReadGroup(view.GetID(), count);
  for (const MemberRecord& entry : entries) {
    // Memberships may name one row many times: each reads it again, pays for it again, and makes a member.
    const std::optional<Row> row = rows.Find(entry.member_id);
    if (!row) return false;
    auto member = std::make_unique<Member>(view, kProvisionalID);
    (*member.*load)(*row);
    members.Add(std::move(member));
  }
  return entries.size() == count;
}

}  // namespace

bool DictionaryView::LoadFromViewRecord(const ViewRecord& record) {
  SetID(record.id);
  name_ = record.name;
  help_text_ = record.help_text;

  DictionaryTableSet& source = dictionary_.GetTables();
  return LoadMembers(*this, tables_, record.table_count, source.GetViewTablesTable(), source.GetTablesTable(),
                     &DictionaryTable::LoadFromTableRecord) &&
         LoadMembers(*this, queries_, record.query_count, source.GetViewQueriesTable(),
                     source.GetQueriesTable(), &DictionaryQuery::LoadFromQueryRecord) &&
         LoadMembers(*this, graphics_, record.graphic_count, source.GetViewGraphicsTable(),
                     source.GetGraphicsTable(), &DictionaryGraphic::LoadFromGraphicRecord) &&
         LoadMembers(*this, links_, record.link_count, source.GetViewLinksTable(), source.GetLinksTable(),
                     &DictionaryLink::LoadFromLinkRecord);
}

}  // namespace dictdriver
