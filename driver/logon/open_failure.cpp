#include "driver/logon/open_failure.h"

#include "platform/contracts/metadata.h"
#include "platform/file_system.h"
#include "platform/settings.h"
#include "tolib/path_text.h"
#include "tolib/text_compare.h"

namespace dictdriver::driver {
namespace {

CString VersionText(DictionaryVersion version) {
  CString text = IntegerText(version.major) + u'.' + IntegerText(version.minor);
  if (version.letter != 0) text += CString(u" ") + static_cast<char16_t>(version.letter);
  return text;
}

bool IsComponentInstalled() {
  return !platform::ReadSetting(u"Components", kMetadataComponentClass.id,
                                kMetadataComponentClass.default_module)
              .empty();
}

CString ComponentCause(const CString& file) {
  if (!IsComponentInstalled())
    return file + u" opens only through a metadata component, and none is installed.";
  return file + u" opens only through the metadata component, from logon data that names its source.";
}

// For a file that did not show itself a dictionary.
CString FileCause(TextView path, ContainerFault fault) {
  const std::optional<platform::FileStatus> status = platform::GetFileSystem().Status(path);
  const CString file = u"The file " + CString(path);
  if (!status) return file + u" does not exist.";
  if (status->is_folder) return CString(path) + u" is a folder, not a dictionary file.";
  if (status->size == 0) return file + u" is empty, not a dictionary.";
  return file + (fault == ContainerFault::kNotOpened ? u" cannot be read." : u" is not a dictionary.");
}

}  // namespace

CString DescribeOpenFailure(const OpenFailure& failure) {
  const TextView path = TextView(failure.path).substr(0, TextView(failure.path).find(u'\n'));
  const CString dictionary = u"The dictionary " + CString(path);
  const DictionaryOpening& opening = failure.opening;
  switch (opening.refusal) {
    case DictionaryRefusal::kNone: break;
    case DictionaryRefusal::kSecured: return dictionary + u" is secured.";
    case DictionaryRefusal::kNewerFormat:
      return dictionary + u" was written in format " + VersionText(opening.version) +
             u", and this driver reads formats up to " + VersionText(kNewestDictionaryVersion) + u".";
    case DictionaryRefusal::kDamaged: return dictionary + u" is damaged.";
    case DictionaryRefusal::kTooLarge:
      return dictionary + u" expands to more than the setting ExpansionLimit allows, and counts as damaged.";
    case DictionaryRefusal::kNotUnpacked:
      return dictionary + u" could not be unpacked into the temporary folder.";
  }
  if (failure.has_no_view) return dictionary + u" holds no view.";
  if (failure.through_component) {
    if (!IsComponentInstalled()) return ComponentCause(dictionary);
    return u"The metadata component could not open the dictionary " + CString(path) + u'.';
  }
  if (opening.fault == ContainerFault::kNotOpened || opening.fault == ContainerFault::kNoContainer) {
    return FileCause(path, opening.fault);
  }
  if (CompareTextNoCase(SplitPath(path).extension, u".dct") == 0) return ComponentCause(dictionary);
  return dictionary + u" could not be opened.";
}

}  // namespace dictdriver::driver
