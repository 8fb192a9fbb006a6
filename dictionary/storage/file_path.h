#pragma once

#include <optional>

#include "platform/text.h"

namespace dictdriver {

// The location of a file as a dictionary stores it: the file name, the absolute directory, and that directory
// relative to some base, so that the file can be found again after both have moved.
//
// Directories end with a separator. This is text handling only; nothing here looks at the file system.
class FilePath {
 public:
  FilePath() = default;
  FilePath(TextView file_name, TextView relative_directory, TextView directory);
  // Splits `path` into its directory and its file name.
  explicit FilePath(TextView path);
  // Takes `name` as the file name whatever it holds, as the location of a server table needs.
  static FilePath KeepWhole(TextView name) { return {name, {}, {}}; }

  const CString& GetFileName() const { return file_name_; }
  const CString& GetRelativeDirectory() const { return relative_directory_; }
  const CString& GetDirectory() const { return directory_; }

  void SetFileName(TextView file_name) { file_name_ = file_name; }
  void SetRelativeDirectory(TextView directory) { relative_directory_ = directory; }
  void SetDirectory(TextView directory) { directory_ = directory; }

  CString GetFullPath() const { return directory_ + file_name_; }
  // The file name without its extension.
  CString GetBaseName() const;
  // The extension, with its dot.
  CString GetExtension() const;

  // Stores the way from `base` to the directory, climbing with "..\" steps. Changes nothing when either is
  // empty or they lie on different drives.
  void MakeRelativeTo(TextView base);
  // The directory that the relative one names when it starts at `base`. None when `base` is empty or the
  // way climbs above its root.
  std::optional<CString> MakeAbsoluteDirectory(TextView base) const;
  // The same, followed by the file name.
  std::optional<CString> ResolveAgainst(TextView base) const;

  friend bool operator==(const FilePath&, const FilePath&) = default;

 private:
  CString file_name_;
  CString relative_directory_;
  CString directory_;
};

}  // namespace dictdriver
