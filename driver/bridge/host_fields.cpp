#include "driver/bridge/host_fields.h"

#include "dictionary/model/view.h"
#include "driver/records/host_record.h"

namespace dictdriver::driver {
namespace {

constexpr size_t kRepeatMarkLength = 3;

bool HasRepeatMark(TextView name) {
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
  if (DictionaryField* field = table.FindFieldByName(name)) return field;
  return HasRepeatMark(name) ? table.FindFieldByName(name.substr(0, name.size() - kRepeatMarkLength))
                             : nullptr;
}

DictionaryField& ResolveHostField(const DictionaryView& view, const DbFieldInfo* info) {
  const HostFieldName name(&Required(info));
  return Required(FindHostField(Required(view.FindTableByName(name.table)), name.field));
}

}  // namespace dictdriver::driver
