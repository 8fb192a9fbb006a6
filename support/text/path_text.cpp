#include "tolib/path_text.h"

namespace dictdriver {
namespace {

constexpr TextView kSeparators = u"/\\";

bool EndsWithSeparator(TextView path) {
  return !path.empty() && kSeparators.find(path.back()) != TextView::npos;
}

TextView TakeFront(TextView& text, size_t count) {
  const TextView front = text.substr(0, count);
  text.remove_prefix(front.size());
  return front;
}

}  // namespace

PathParts SplitPath(TextView path) {
  PathParts parts;
  if (path.size() >= 2 && path[1] == u':') {
    parts.drive = TakeFront(path, 2);
    parts.flags |= PathParts::kDrive;
  }
  if (const size_t separator = path.find_last_of(kSeparators); separator != TextView::npos) {
    parts.directory = TakeFront(path, separator + 1);
    parts.flags |= PathParts::kDirectory;
  }
  if (path.find_first_of(u"*?") != TextView::npos) parts.flags |= PathParts::kWildcard;
  if (!path.empty()) parts.flags |= PathParts::kName;
  parts.name = TakeFront(path, path.rfind(u'.'));
  parts.extension = path;
  if (!path.empty()) parts.flags |= PathParts::kExtension;
  return parts;
}

CString MakePath(TextView drive, TextView directory, TextView name, TextView extension) {
  CString path;
  if (!drive.empty()) path = {drive.front(), u':'};
  path += directory;
  if (!directory.empty() && !EndsWithSeparator(directory)) path += u'\\';
  path += name;
  if (!extension.empty() && extension.front() != u'.') path += u'.';
  path += extension;
  return path;
}

void AppendPathComponent(CString& path, TextView component) {
  if (!path.empty() && !EndsWithSeparator(path)) path += u'\\';
  path += component;
}

}  // namespace dictdriver
