/*
 * Keeps the designer's option groups and two cached directories in one shared object, whose mutex
 * guards saving and cache access.
 */
#include "platform/path.h"
#include "tolib/options.h"

namespace dictdriver {

DesignerOptions& DesignerOptions::Instance() {
  static DesignerOptions options;
  return options;
}

bool DesignerOptions::SaveAll() {
  const std::lock_guard lock(mutex_);
  bool saved = true;
  // Save stands before the flag, so the remaining groups are still saved after one fails.
  for (const std::unique_ptr<OptionGroup>& group : groups_) saved = group->Save() && saved;
  return saved;
}

CString DesignerOptions::GetDataDirectoryCache() {
  const std::lock_guard lock(mutex_);
  // Empty means not yet known, so the option is read until it yields a directory.
  if (data_directory_.empty()) data_directory_ = GetDatabaseOptions().data_directory;
  return data_directory_;
}

CString DesignerOptions::GetReportDirectoryCache() {
  const std::lock_guard lock(mutex_);
  if (report_directory_.empty()) report_directory_ = GetNewReportOptions().report_directory;
  return report_directory_;
}

void DesignerOptions::SetDataDirectoryCache(TextView path) {
  const std::lock_guard lock(mutex_);
  data_directory_ = platform::FolderOf(path);
}

}  // namespace dictdriver
