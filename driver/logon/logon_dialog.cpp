#include "driver/logon/logon_dialog.h"

#include <utility>

#include "driver/errors/error_records.h"
#include "driver/logon/logon_data.h"
#include "driver/properties/property_info.h"

namespace dictdriver::driver {
namespace {

constexpr uint32_t kCachedDictionaryFlags = 4;

// Hosts match the name, so it stays in the driver's own language; the translation is the alias.
Owned<DbProperty> NewInput(MessageId label, TextView language, ScalarView value, DbUiControl control) {
  Owned<DbProperty> input = NewProperty(LoadMessage(label), value);
  SetText(input->alias, LoadMessage(label, language));
  AddUiControlType(*input, control);
  return input;
}

Owned<DbProperty> NewInputs(TextView language, bool has_logon_data, const std::optional<CString>& path) {
  Owned<DbProperty> inputs = NewProperty(DB_INFO_TAB_PROPERTIES);
  Owned<DbProperty> location =
      NewInput(message::kDictionaryLocation, language, {DB_TYPE_STRING, path ? path->c_str() : nullptr},
               DB_CONTROL_FILE_CHOOSER);
  AddFileBrowseFilter(*location, LoadMessage(message::kFileFilter, language));
  AddChild(*inputs, std::move(location));
  if (has_logon_data) {
    constexpr uint16_t kTrue = 1;
    Owned<DbProperty> use_cached =
        NewInput(message::kUseCachedDictionary, language, {DB_TYPE_BOOLEAN, &kTrue}, DB_CONTROL_CHECK_BOX);
    use_cached->flags = kCachedDictionaryFlags;
    AddChild(*inputs, std::move(use_cached));
  }
  return inputs;
}

}  // namespace

void AddLogonDialogProperties(DbPropertyCollection& properties, TextView language, bool has_logon_data,
                              const std::optional<CString>& path) {
  const CString caption = LoadMessage(message::kChooseDictionary, language);
  Add(properties, NewTextProperty(DB_INFO_DIALOG_CAPTION, caption.c_str()));

  Owned<DbProperty> tab =
      NewProperty(has_logon_data ? LoadMessage(message::kDictionaryNotFound, language) : u"");
  AddChild(*tab, NewProperty(DB_INFO_TAB));
  AddChild(*tab, NewInputs(language, has_logon_data, path));
  Add(properties, std::move(tab));
}

Owned<DbLogonInfo> DescribeDictionaryDialog(const DbLogonInfo& info, TextView report_directory,
                                            TextView language) {
  const bool has_logon_data =
      HasMember(&info, &DbLogonInfo::ownsLogonData) && (info.logonData || info.logonDataLength > 0);
  Owned<DbLogonInfo> dialog = NewRecord<DbLogonInfo>();
  AddLogonDialogProperties(*dialog->properties, language, has_logon_data,
                           GetDictionaryPathFromLogonData(&info, report_directory));
  return dialog;
}

void CarryOverDictionaryProperties(const DbPropertyCollection* host_properties,
                                   DbPropertyCollection& dialog) {
  for (const TextView name : {DB_PROPERTY_DICTIONARY_LOCATION, DB_PROPERTY_DATABASE_TYPE}) {
    AddCopy(dialog, FindWithFallback(host_properties, name));
  }
}

}  // namespace dictdriver::driver
