/*
 * Puts a new edition in a file's place in five ways that keep its size and its local time to the
 * millisecond. FallBackNight switches the process to London's time and dates the file; a function
 * from kRepublications then reads that date, replaces the contents, and sets the same date or a
 * chosen later or earlier one. Writing moves the modification time to the present, so the date is
 * read first and set last.
 */
#include "tests/kit/republication.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace dictdriver::kit {
namespace {

namespace fs = std::filesystem;

constexpr time_t kFirstHalfPastOne = 1'792'888'200;  // 2026-10-25 00:30 UTC, 01:30 in London's summer time
constexpr time_t kSecondsPerHour = 3600;

void Check(bool succeeded, const char* what) {
  if (!succeeded) throw std::runtime_error(what);
}

timespec WrittenAt(const fs::path& file) {
  struct stat status {};
  Check(stat(file.c_str(), &status) == 0, "stat");
  return status.st_mtim;
}

void SetTimes(const fs::path& file, timespec written) {
  const timespec times[] = {written, written};
  Check(utimensat(AT_FDCWD, file.c_str(), times, 0) == 0, "utimensat");
}

// As cp does to a file that is there: over the old contents, in the same inode.
void WriteOver(const fs::path& file, ByteView edition, int flags) {
  // Without O_TRUNC the old bytes stay until pwrite covers them from offset 0, so the edition must
  // be as long as the file to replace it whole.
  const int descriptor = open(file.c_str(), O_WRONLY | flags, 0644);
  Check(descriptor >= 0, "open");
  const bool written =
      pwrite(descriptor, edition.data(), edition.size(), 0) == static_cast<ssize_t>(edition.size());
  // close comes first in the condition, so the descriptor is released even after a failed write. A
  // short write counts as failed.
  Check(close(descriptor) == 0 && written, "write");
}

void CopyKeepingTime(const fs::path& file, ByteView edition) {
  const timespec written = WrittenAt(file);
  const int descriptor = open(file.c_str(), O_WRONLY | O_TRUNC);
  Check(descriptor >= 0, "open");
  const timespec times[] = {written, written};
  const bool copied =
      pwrite(descriptor, edition.data(), edition.size(), 0) == static_cast<ssize_t>(edition.size()) &&
      futimens(descriptor, times) == 0;
  Check(close(descriptor) == 0 && copied, "cp -p");
}

void CopyThenTouchBack(const fs::path& file, ByteView edition) {
  const timespec written = WrittenAt(file);
  WriteOver(file, edition, O_TRUNC);
  SetTimes(file, written);
}

// On ext4 the number of a file just deleted is, as a rule, the next one handed out.
void RemoveCopyTouch(const fs::path& file, ByteView edition) {
  const timespec written = WrittenAt(file);
  Check(unlink(file.c_str()) == 0, "rm");
  WriteOver(file, edition, O_CREAT | O_EXCL);
  SetTimes(file, written);
}

void RewriteWithinAMillisecond(const fs::path& file, ByteView edition) {
  timespec written = WrittenAt(file);
  constexpr long kNanosecondsPerMillisecond = 1'000'000;
  // One nanosecond away, yet in the same millisecond: 0 becomes 1, but 1,999,999 becomes
  // 1,999,998, because adding there would reach the next millisecond.
  written.tv_nsec += written.tv_nsec % kNanosecondsPerMillisecond == kNanosecondsPerMillisecond - 1 ? -1 : 1;
  WriteOver(file, edition, 0);
  SetTimes(file, written);
}

void RewriteAnHourLater(const fs::path& file, ByteView edition) {
  timespec written = WrittenAt(file);
  // 00:30 UTC becomes 01:30 UTC, by when London is on winter time, so its clocks show 01:30 for
  // both. This rests on the date that FallBackNight gives.
  written.tv_sec += kSecondsPerHour;
  WriteOver(file, edition, 0);
  SetTimes(file, written);
}

}  // namespace

FallBackNight::FallBackNight() {
  // nullopt keeps an unset TZ apart from an empty one for the destructor. The text is copied,
  // since setenv may invalidate getenv's pointer.
  if (const char* zone = std::getenv("TZ")) previous_zone_ = zone;
  setenv("TZ", "Europe/London", 1);
  tzset();
}

FallBackNight::~FallBackNight() {
  if (previous_zone_) {
    setenv("TZ", previous_zone_->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

void FallBackNight::Date(const fs::path& file) { SetTimes(file, {kFirstHalfPastOne, 0}); }

const Republication kRepublications[5] = {
    {"cp -p of an edition that carries the old time", CopyKeepingTime},
    {"cp, then touch -d back to the old time", CopyThenTouchBack},
    {"rm, cp and touch, under the same inode number", RemoveCopyTouch},
    {"rewritten in place within one millisecond", RewriteWithinAMillisecond},
    {"rewritten in place an hour later, in the hour that comes twice", RewriteAnHourLater},
};

}  // namespace dictdriver::kit
