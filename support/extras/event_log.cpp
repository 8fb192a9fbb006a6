#include "tolib/extras/event_log.h"

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "tolib/ansi_text.h"
#include "tolib/number_text.h"

namespace dictdriver {
namespace {

constexpr TextView kDefaultFileName = u"event.log";
constexpr TextView kOldFileEnding = u"00";

CString TimeStamp() {
  const platform::CivilTime now = platform::GetClock().LocalNow();
  const auto two_digits = [](int value) { return FormatInteger(value % 100, true, 2); };
  return two_digits(now.date.month) + u'/' + two_digits(now.date.day) + u'/' + two_digits(now.date.year) +
         u", " + two_digits(now.hour) + u':' + two_digits(now.minute) + u':' + two_digits(now.second);
}

}  // namespace

CSEventLog::CSEventLog(TextView path, uint32_t max_size) : path_(path), max_size_(max_size) {
  if (path_.empty())
    path_ = platform::JoinPath(platform::EnvironmentVariable("TEMP").value_or(CString()), kDefaultFileName);
}

CSErrorCode CSEventLog::Open() {
  const CSErrorCode code =
      file_.Open(path_, FileExists(path_) ? OpenFlags::kWrite : OpenFlags::kWrite | OpenFlags::kCreate);
  return Failed(code) ? code : file_.SeekToEnd().code();
}

CSErrorCode CSEventLog::Write(uint16_t type, uint16_t category, std::span<const std::string_view> texts) {
  const CString start = TimeStamp() + u", " + IntegerText(type) + u", " + IntegerText(category) + u", ";
  std::string lines;
  for (const std::string_view text : texts) lines += ToUtf8(start + DuplicateAnsiAsWide(text)) + '\n';
  if (const CSErrorCode code = file_.Write(AsBytes(lines)); Failed(code)) return code;
  return file_.GetLength() > max_size_ ? StartAfresh() : CSErrorCode::kOk;
}

CSErrorCode CSEventLog::StartAfresh() {
  const size_t kept = path_.size() - std::min(path_.size(), kOldFileEnding.size());
  const CSErrorCode code = RenameFileSafe(path_, path_.substr(0, kept).append(kOldFileEnding));
  return Failed(code) ? code : Open();
}

}  // namespace dictdriver
