#include "driver/logon/logon_data.h"

#include <algorithm>

#include "dictionary/storage/file_path.h"
#include "driver/properties/properties.h"
#include "physdb/connection/logon_state.h"
#include "tolib/memory_record_stream.h"
#include "tolib/text_compare.h"

namespace dictdriver::driver {
namespace {

constexpr TextView kPathSeparators = u"/\\";
// That of stored paths, whatever the system.
constexpr char16_t kDefaultSeparator = u'\\';

CString Comparable(TextView path) {
  CString text(path);
  std::replace(text.begin(), text.end(), u'/', kDefaultSeparator);
  return text;
}

}  // namespace

ByteView LogonDataOf(const DbLogonInfo* info) {
  if (!HasMember(info, &DbLogonInfo::ownsLogonData)) return {};
  return ListMember(info, &DbLogonInfo::logonDataLength, &DbLogonInfo::logonData);
}

const DbPropertyCollection* PropertiesOf(const DbLogonInfo* info) {
  return Member(info, &DbLogonInfo::properties);
}

CString ReportDirectory(const char16_t* directory) {
  CString folder(ViewOf(directory));
  const size_t separator = folder.find_last_of(kPathSeparators);
  if (separator == CString::npos) return folder + kDefaultSeparator;
  if (separator + 1 < folder.size()) folder += folder[separator];
  return folder;
}

std::optional<CString> ResolvePathAgainstDirectory(TextView base_directory, TextView stored_path) {
  FilePath path(stored_path);
  path.SetRelativeDirectory(path.GetDirectory());
  return path.ResolveAgainst(base_directory);
}

std::optional<CString> GetDictionaryPathFromLogonData(const DbLogonInfo* info, TextView report_directory) {
  CSMemoryRecordStream stream(LogonDataOf(info));
  if (stream.IsAtEnd()) return std::nullopt;
  const CSResult<LogonState> state = ReadSavedConnection(stream);
  if (!state) return std::nullopt;
  if (!state->path.empty()) return state->path;
  if (state->relative_path.empty()) return std::nullopt;
  return ResolvePathAgainstDirectory(report_directory, state->relative_path);
}

bool IsSameDictionaryPath(TextView a, TextView b) {
  return CompareTextNoCase(Comparable(a), Comparable(b)) == 0;
}

std::optional<CString> GetDictionaryLocation(const DbLogonInfo* info, TextView report_directory) {
  const Owned<DbPropertyCollection> answers = HostAnswers(PropertiesOf(info));
  CString location = ValueText(FindWithFallback(answers.get(), DB_PROPERTY_DICTIONARY_LOCATION));
  if (!location.empty()) return location;
  return GetDictionaryPathFromLogonData(info, report_directory);
}

}  // namespace dictdriver::driver
