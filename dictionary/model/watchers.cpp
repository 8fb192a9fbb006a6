/*
 * Answers a client's questions about fields and tables that may be gone by the time it asks. The
 * methods here check the watched object on each call and fall back to an empty value. Watchers for
 * whole lists are built by one helper, which serves both the fields of a table and the tables of a
 * view.
 */
#include "dictionary/model/watchers.h"

#include "dictionary/model/view.h"

namespace dictdriver {
namespace {

template <typename Wrapper, typename Watched>
std::vector<std::unique_ptr<Wrapper>> WatchAll(const OwnedList<Watched>& objects) {
  std::vector<std::unique_ptr<Wrapper>> watchers;
  // Each watcher registers with its object as it is made. The result is a snapshot: objects added
  // to the list later get no watcher.
  for (const auto& object : objects) watchers.push_back(std::make_unique<Wrapper>(object.get()));
  return watchers;
}

}  // namespace

CString FieldWatcher::GetName() const { return GetWatched() ? GetWatched()->GetName() : CString(); }

CString FieldWatcher::GetQualifiedName() const {
  return GetWatched() ? GetWatched()->GetQualifiedName() : CString();
}

CString FieldWatcher::GetTablePart() const {
  const CString name = GetQualifiedName();
  // The last dot counts, so "a.b.c" gives "a.b". A name without a dot gives an empty text, as does
  // a field that has gone.
  const size_t dot = name.rfind(u'.');
  return dot == CString::npos ? CString() : name.substr(0, dot);
}

std::optional<QualifiedNameEntry> FieldWatcher::MakeNameEntry() const {
  return GetWatched() ? MakeQualifiedNameEntry(*GetWatched()) : std::nullopt;
}

CString TableWatcher::GetName() const { return GetWatched() ? GetWatched()->GetName() : CString(); }

CString TableWatcher::GetDisplayName() const {
  return GetWatched() ? GetWatched()->GetDisplayName() : CString();
}

void TableWatcher::Close() const {
  if (GetWatched()) GetWatched()->Close();
}

std::vector<std::unique_ptr<FieldWatcher>> TableWatcher::GetFieldWatchers() const {
  const OwnedList<DictionaryField>* fields = GetWatched() ? GetWatched()->GetFieldList() : nullptr;
  // Null means that the table has gone or that it gave no list; the caller cannot tell these from
  // a table without fields.
  if (!fields) return {};
  return WatchAll<FieldWatcher>(*fields);
}

std::vector<std::unique_ptr<TableWatcher>> GetTableWatchers(const DictionaryView& view) {
  return WatchAll<TableWatcher>(view.GetTableList());
}

}  // namespace dictdriver
