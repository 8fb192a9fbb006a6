// A view in a saved model.
#include <algorithm>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "dictionary/model/extension_records.h"
#include "platform/bytes.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

// The view's id and five counts. Those of screens, queries and graphics stay 0.
constexpr size_t kViewRecordSize = 14;
// The id fills bytes 0 to 3 and the five counts take two bytes each, 4 + 5 * 2 = 14. Between these
// two lie the unused counts at 6, 8 and 10.
constexpr size_t kTableCountOffset = 4;
constexpr size_t kLinkCountOffset = 12;

template <typename Member, typename Predicate>
std::vector<Member*> Select(const OwnedList<Member>& members, Predicate is_wanted) {
  // The pointers are borrowed from the list, in its order, and hold only as long as the members
  // stay in it.
  std::vector<Member*> selected;
  for (const auto& member : members) {
    if (is_wanted(*member)) selected.push_back(member.get());
  }
  return selected;
}

}  // namespace

bool DictionaryView::ReadFromStream(CSRecordStream& stream) {
  const auto record = ReadModelRecord(stream, Tag::kView, kViewRecordSize);
  if (!record) return false;
  SetID(LoadLittle<uint32_t>(*record));
  // The order is that of WriteToStream, and the chain stops at the first step that fails. Links
  // come after the tables because ReadLinks keeps only those that have both of theirs.
  return ReadModelText(stream, Tag::kViewName, name_) &&
         ReadModelText(stream, Tag::kViewHelpText, help_text_) &&
         ReadTables(stream, LoadLittle<uint16_t>(*record, kTableCountOffset)) && CompileFormulas() &&
         ReadLinks(stream, LoadLittle<uint16_t>(*record, kLinkCountOffset)) &&
         ReadExtensionRecords(stream, Tag::kViewExtension, dictionary_.GetVersion());
}

bool DictionaryView::ReadTables(CSRecordStream& stream, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    auto table = std::make_unique<DictionaryTable>(*this, kProvisionalID);
    if (!table->ReadFromStream(stream)) return false;
    // Added only once it has been read in full; a table that fails halfway is destroyed with the
    // local pointer.
    AddTable(std::move(table));
  }
  return true;
}

bool DictionaryView::CompileFormulas() {
  // Named, so that it lives until the loop over the tables has ended.
  const FormulaCompileRequest request(*this);
  return std::ranges::all_of(tables_, [](const auto& table) { return table->CompileFormulas(); });
}

bool DictionaryView::ReadLinks(CSRecordStream& stream, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    auto link = std::make_unique<DictionaryLink>(*this, kProvisionalID);
    if (!link->ReadFromStream(stream)) return false;
    // A link without both tables is dropped, but its records have been consumed, so the next link
    // is read from the right place. The view may thus end up with fewer links than `count`.
    if (link->HasBothTables()) AddLink(std::move(link));
  }
  return true;
}

bool DictionaryView::WriteToStream(CSRecordStream& stream) {
  // With the flag set, only tables with marked fields and usable links are written.
  const bool all = !dictionary_.GetFlag();
  const auto tables =
      Select(tables_, [&](const DictionaryTable& table) { return all || table.HasMarkedFields(); });
  const auto links = Select(links_, [&](DictionaryLink& link) { return all || link.IsUsable(); });
  // The record stores each count in 16 bits: 65535 members fit, 65536 do not. This is checked
  // before the first write, so a view that is too large puts nothing into the stream.
  if (!std::in_range<uint16_t>(std::max(tables.size(), links.size()))) return false;

  Bytes record(kViewRecordSize);
  StoreLittle<uint32_t>(record, 0, GetID());
  // The counts are taken after the selection, since the reader expects exactly as many members as
  // they say.
  StoreLittle<uint16_t>(record, kTableCountOffset, tables.size());
  StoreLittle<uint16_t>(record, kLinkCountOffset, links.size());
  const auto write = [&](auto* member) { return member->WriteToStream(stream); };
  return WriteModelRecord(stream, Tag::kView, record) && WriteModelText(stream, Tag::kViewName, name_) &&
         WriteModelText(stream, Tag::kViewHelpText, help_text_) && std::ranges::all_of(tables, write) &&
         std::ranges::all_of(links, write);
}

}  // namespace dictdriver
