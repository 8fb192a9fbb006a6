/*
 * Looks up the table and field that a host record names, and explains a failure in words.
 * ResolveHostField finds the table, opens it and leaves the field to FindHostField, which can also
 * be used alone on a table already at hand.
 */
#include "driver/bridge/host_fields.h"

#include "dictionary/model/view.h"
#include "driver/errors/failure.h"
#include "driver/errors/thread_error.h"
#include "driver/records/host_record.h"

namespace dictdriver::driver {
namespace {

constexpr size_t kRepeatMarkLength = 3;

bool HasRepeatMark(TextView name) {
  // The name must be longer than the mark, so "(1)" alone is not cut down to nothing. "Total(2)"
  // has a mark, while "Total(10)" has none, since its last three characters are "10)".
  if (name.size() <= kRepeatMarkLength) return false;
  const TextView mark = name.substr(name.size() - kRepeatMarkLength);
  return mark[0] == u'(' && mark[1] >= u'1' && mark[1] <= u'9' && mark[2] == u')';
}

}  // namespace

HostFieldName::HostFieldName(const DbFieldInfo* info)
    : table(ViewOf(Member(Member(info, &DbFieldInfo::table), &DbTableInfo::lookupName))),
      field(ViewOf(Member(info, &DbFieldInfo::name))) {}

DictionaryField* FindHostField(DictionaryTable& table, TextView name) {
  const ScopedOpen loaded(table);
  // The full name goes first, so a field really called "Total(1)" wins over "Total".
  if (DictionaryField* field = table.FindFieldByName(name)) return field;
  return HasRepeatMark(name) ? table.FindFieldByName(name.substr(0, name.size() - kRepeatMarkLength))
                             : nullptr;
}

DictionaryField& ResolveHostField(const DictionaryView& view, const DbFieldInfo* info, TextView language) {
  const HostFieldName name(&Required(info));
  const auto quoted = [](TextView text) { return u"\"" + CString(text) + u"\""; };
  DictionaryTable* table = view.FindTableByName(name.table);
  if (!table) {
    throw Failure::Explained(
        DB_FAILED, u"The view " + quoted(view.GetName()) + u" has no table " + quoted(name.table) + u".");
  }
  const ScopedOpen loaded(*table);
  // Tested before the search, so that a table that cannot be opened is reported for that reason
  // and not as lacking the field.
  if (!loaded) throw UnopenedTableFailure(*table, language);
  DictionaryField* field = FindHostField(*table, name.field);
  if (!field) {
    throw Failure::Explained(
        DB_FAILED, u"The table " + quoted(name.table) + u" has no field " + quoted(name.field) + u".");
  }
  return *field;
}

}  // namespace dictdriver::driver
