#include "tolib/extras/registry.h"

#include <vector>

#include "platform/settings.h"
#include "tolib/number_text.h"
#include "tolib/profile.h"

namespace dictdriver {
namespace {

using platform::GetSettings;
using platform::kSettingsFile;

constexpr size_t kMaxSharedProfileTextLength = 259;

CString SectionOf(RegistryRoot root, TextView key) {
  switch (root) {
    case RegistryRoot::kCurrentUser: return u"HKEY_CURRENT_USER\\" + CString(key);
    case RegistryRoot::kClasses: return u"HKEY_CLASSES_ROOT\\" + CString(key);
    case RegistryRoot::kLocalMachine: break;
  }
  return CString(key);
}

std::vector<CString> SectionsOfTree(RegistryRoot root, TextView key) {
  const CString top = SectionOf(root, key) + u'\\';
  std::vector<CString> sections = GetSettings().Sections(kSettingsFile);
  std::erase_if(sections, [&](const CString& section) {
    return !EqualsIgnoringAsciiCase((section + u'\\').substr(0, top.size()), top);
  });
  return sections;
}

}  // namespace

std::optional<CString> ReadRegistryString(RegistryRoot root, TextView key, TextView value) {
  return GetSettings().Read(kSettingsFile, SectionOf(root, key), value);
}

std::optional<CString> ReadRegistryTextUserThenMachine(TextView base_key, TextView sub_key, TextView value) {
  const CString key = CString(base_key).append(u"\\").append(sub_key);
  std::optional<CString> text = ReadRegistryString(RegistryRoot::kCurrentUser, key, value);
  return text ? text : ReadRegistryString(RegistryRoot::kLocalMachine, key, value);
}

bool WriteRegistryString(RegistryRoot root, TextView key, TextView value, TextView text) {
  return GetSettings().Write(kSettingsFile, SectionOf(root, key), value, text);
}

bool RegistryKeyExists(RegistryRoot root, TextView key) { return !SectionsOfTree(root, key).empty(); }

bool DeleteRegistryTree(RegistryRoot root, TextView key) {
  bool deleted = true;
  for (const CString& section : SectionsOfTree(root, key))
    deleted = GetSettings().RemoveSection(kSettingsFile, section) && deleted;
  return deleted;
}

bool UnregisterProgramId(TextView program, TextView component, TextView version) {
  CString id = CString(program).append(u".").append(component);
  const bool deleted = DeleteRegistryTree(RegistryRoot::kClasses, id);
  return DeleteRegistryTree(RegistryRoot::kClasses, id.append(u".").append(version)) && deleted;
}

bool WriteMachineOptionString(TextView section, TextView entry, TextView text) {
  const std::optional<CString> key = GetMachineOptionsKey(section);
  return key && WriteRegistryString(RegistryRoot::kLocalMachine, *key, entry, text);
}

CString ReadWindowsProfileString(TextView section, TextView entry, TextView default_text) {
  return platform::ReadSetting(section, entry, default_text).substr(0, kMaxSharedProfileTextLength);
}

int32_t ReadWindowsProfileInt(TextView section, TextView entry, int32_t default_value) {
  const CString text = ReadWindowsProfileString(section, entry);
  return text.empty() ? default_value : ParseIntText(text);
}

}  // namespace dictdriver
