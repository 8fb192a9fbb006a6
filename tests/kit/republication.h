// Ways of putting a new edition of a file in the place of the old one that leave its size as it was, and its
// time of writing as it was to anyone who reads that time in local time to the millisecond.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/bytes.h"

namespace dictdriver::kit {

// The night on which London's clocks go back, so that 01:30 comes twice. For as long as it lives the
// process's time zone is London's.
class FallBackNight {
 public:
  FallBackNight();
  ~FallBackNight();
  FallBackNight(const FallBackNight&) = delete;
  FallBackNight& operator=(const FallBackNight&) = delete;

  // Dates `file` at the first 01:30.
  static void Date(const std::filesystem::path& file);

 private:
  std::optional<std::string> previous_zone_;
};

struct Republication {
  const char* what;
  // `edition` is as long as the file.
  void (*republish)(const std::filesystem::path& file, ByteView edition);
};

// Each republishes a file that FallBackNight has dated: in place, keeping its inode, or under an inode number
// that the file system hands out again.
extern const Republication kRepublications[5];

}  // namespace dictdriver::kit
