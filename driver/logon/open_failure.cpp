#include "driver/logon/open_failure.h"

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "dictionary/storage/searching_library.h"
#include "driver/errors/component_modules.h"
#include "platform/contracts/implode.h"
#include "platform/contracts/metadata.h"
#include "platform/contracts/xbase.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/settings.h"
#include "tolib/compression.h"
#include "tolib/path_text.h"
#include "tolib/text_compare.h"

namespace dictdriver::driver {
namespace {

CString VersionText(DictionaryVersion version) {
  CString text = IntegerText(version.major) + u'.' + IntegerText(version.minor);
  if (version.letter != 0) text += CString(u" ") + static_cast<char16_t>(version.letter);
  return text;
}

bool IsComponentInstalled() { return !ComponentModuleName(kMetadataComponentClass).empty(); }

// Nothing when the module that the settings name loads.
std::optional<CString> ComponentModuleProblem() {
  const CString name = ComponentModuleName(kMetadataComponentClass);
  const CString path = platform::ModuleLocation(name);
  const std::optional<CString> problem = ModuleFileProblem(path);
  if (!problem) return std::nullopt;
  return u"The metadata component \"" + name + u"\" (as " + ComponentSettingPlace(kMetadataComponentClass) +
         u" says) could not be loaded from " + path + u": " + *problem + u'.';
}

CString ComponentCause(const CString& file) {
  if (!IsComponentInstalled())
    return file + u" opens only through a metadata component, and none is installed.";
  if (const std::optional<CString> problem = ComponentModuleProblem())
    return file + u" opens only through a metadata component. " + *problem;
  return file + u" opens only through the metadata component, from logon data that names its source.";
}

// The system's reason after a colon, where a system call refused; else just the full stop.
CString Ending(int system_error) {
  return system_error == 0 ? CString(u".") : u": " + platform::SystemErrorText(system_error) + u'.';
}

// For a file that did not show itself a dictionary.
CString FileCause(TextView path, ContainerFault fault, int system_error) {
  const CString file = u"The file " + CString(path);
  if (platform::IsPathTooLongForSystem(path))
    return file + u" cannot be opened, since its path is longer than this system allows.";
  const std::optional<platform::FileStatus> status = platform::GetFileSystem().Status(path);
  if (!status) {
    // A folder on the way that may not be entered hides the file as well.
    if (system_error != 0 && system_error != ENOENT) return file + u" cannot be read" + Ending(system_error);
    return file + u" does not exist.";
  }
  if (status->is_folder) return CString(path) + u" is a folder, not a dictionary file.";
  if (status->size == 0) return file + u" is empty, not a dictionary.";
  if (fault == ContainerFault::kNotOpened) return file + u" cannot be read" + Ending(system_error);
  return file + u" is not a dictionary.";
}

CString JoinedPaths(const std::vector<CString>& paths) {
  CString text;
  for (const CString& path : paths) text += (text.empty() ? u"" : u", ") + path;
  return text;
}

// Names the module and where it was sought: a file there that did not load is told from none at all.
CString ModuleCause(const CString& dictionary, TextView kind, TextView file_name,
                    const std::vector<CString>& folders) {
  std::vector<CString> found;
  for (const CString& folder : folders) {
    CString path = platform::JoinPath(folder, file_name);
    const std::optional<platform::FileStatus> status = platform::GetFileSystem().Status(path);
    if (status && !status->is_folder) found.push_back(std::move(path));
  }
  const CString cause = dictionary + u" cannot be read without the " + CString(kind) + u" module \"" +
                        CString(file_name) + u"\", which ";
  if (found.empty())
    return cause + u"is in none of the folders where it is sought: " + JoinedPaths(folders) + u'.';
  return cause + u"could not be loaded from " + JoinedPaths(found) + u'.';
}

// For a container that did not open, although it did not refuse itself.
std::optional<CString> ContainerCause(const CString& dictionary, ContainerFault fault, int system_error) {
  switch (fault) {
    case ContainerFault::kNone:
    case ContainerFault::kNotOpened:
    case ContainerFault::kNoContainer: break;
    // What the system refused says nothing of the file's own records.
    case ContainerFault::kDamaged:
      if (system_error != 0) return dictionary + u" cannot be read" + Ending(system_error);
      return dictionary + u" is damaged.";
    case ContainerFault::kTooLarge:
      return dictionary + u" expands to more than the setting ExpansionLimit allows, and counts as damaged.";
    case ContainerFault::kNotUnpacked:
      return dictionary + u" could not be unpacked into the temporary folder" + Ending(system_error);
    case ContainerFault::kNoCompressionModule:
      return ModuleCause(dictionary, u"compression", kImplodeModuleName, CompressionModuleFolders());
    case ContainerFault::kNoXBaseModule:
      return ModuleCause(dictionary, u"xBase", kXBaseModuleName, SearchingLibrary::Folders());
  }
  return std::nullopt;
}

TextView DictionaryPath(const OpenFailure& failure) {
  return TextView(failure.path).substr(0, TextView(failure.path).find(u'\n'));
}

// For a dictionary that did not refuse itself and held what a connection needs.
bool NeededComponent(const OpenFailure& failure) {
  return failure.through_component ||
         (failure.opening.fault == ContainerFault::kNone &&
          CompareTextNoCase(SplitPath(DictionaryPath(failure)).extension, u".dct") == 0);
}

}  // namespace

CString DescribeOpenFailure(const OpenFailure& failure) {
  const TextView path = DictionaryPath(failure);
  const CString dictionary = u"The dictionary " + CString(path);
  const DictionaryOpening& opening = failure.opening;
  switch (opening.refusal) {
    case DictionaryRefusal::kNone: break;
    case DictionaryRefusal::kSecured: return dictionary + u" is secured.";
    case DictionaryRefusal::kNewerFormat:
      return dictionary + u" was written in format " + VersionText(opening.version) +
             u", and this driver reads formats up to " + VersionText(kNewestDictionaryVersion) + u".";
  }
  if (failure.has_no_view) return dictionary + u" holds no view.";
  if (failure.through_component) {
    if (!IsComponentInstalled()) return ComponentCause(dictionary);
    if (std::optional<CString> problem = ComponentModuleProblem()) return *std::move(problem);
    return u"The metadata component could not open the dictionary " + CString(path) + u'.';
  }
  if (opening.fault == ContainerFault::kNotOpened || opening.fault == ContainerFault::kNoContainer) {
    return FileCause(path, opening.fault, opening.system_error);
  }
  if (std::optional<CString> cause = ContainerCause(dictionary, opening.fault, opening.system_error))
    return *std::move(cause);
  if (NeededComponent(failure)) return ComponentCause(dictionary);
  return dictionary + u" could not be opened.";
}

CString DescribeCopyFailure(const CopyFailure& failure) {
  if (failure.is_missing) return u"The logon data holds no copy of the dictionary to stand in for the file.";
  const CString copy = u"The copy of the dictionary in the logon data";
  const CopyFault& fault = failure.fault;
  if (fault.refusal == DictionaryRefusal::kNewerFormat) {
    return copy + u" was written in format " + VersionText(fault.version) +
           u", and this driver reads formats up to " + VersionText(kNewestDictionaryVersion) + u".";
  }
  if (std::optional<CString> cause = ContainerCause(copy, fault.fault, /*system_error=*/0))
    return *std::move(cause);
  return copy + u" holds no view.";
}

namespace {

std::vector<TextView> SettingsBehind(ContainerFault fault) {
  if (fault == ContainerFault::kTooLarge)
    return {platform::kSettingsFolderVariable, platform::kSettingsFile, kExpansionLimitSetting};
  return {};
}

}  // namespace

std::vector<TextView> SettingsBehind(const CopyFailure& failure) {
  return failure.is_missing ? std::vector<TextView>() : SettingsBehind(failure.fault.fault);
}

std::vector<TextView> SettingsBehind(const OpenFailure& failure) {
  if (failure.opening.fault == ContainerFault::kTooLarge) return SettingsBehind(failure.opening.fault);
  const bool needed_component =
      failure.opening.refusal == DictionaryRefusal::kNone && !failure.has_no_view && NeededComponent(failure);
  if (needed_component) return {platform::kSettingsFolderVariable, platform::kSettingsFile};
  return {};
}

}  // namespace dictdriver::driver
