#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text.h"
#include "tolib/file.h"

namespace dictdriver {

// Appends events to a text file, a line for each text: "12/31/24, 13:05:00, <type>, <category>, <text>".
class CSEventLog {
 public:
  // Without a path: "event.log" in the folder that TEMP names, or in the current one. A file that has grown
  // beyond `max_size` is renamed so that its name ends in "00", and a new one begins.
  CSEventLog(TextView path, uint32_t max_size);

  CSErrorCode Open();
  // The texts are ANSI; the file is UTF-8.
  CSErrorCode Write(uint16_t type, uint16_t category, std::span<const std::string_view> texts);
  CSErrorCode Close() { return file_.Close(); }

 private:
  CSErrorCode StartAfresh();

  CString path_;
  uint32_t max_size_;
  CSFile file_;
};

}  // namespace dictdriver
