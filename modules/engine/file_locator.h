#pragma once

#include <string_view>
#include <vector>

#include "platform/text.h"

namespace dictdriver::engine {

// Finds the data files of a dictionary, which may have been written on another machine.
class FileLocator {
 public:
  // The dictionary that the host named and the one that was opened; either path may be empty.
  FileLocator(TextView named_dictionary, TextView opened_dictionary);

  // The absolute path of an existing file. A relative path starts at the named dictionary's folder, else at
  // the current one. Failing that, the file is looked for beside the dictionary. Throws EngineError, which
  // names `table`, every place tried, and what was wrong with the first.
  CString Find(TextView stored_path, std::string_view table) const;

 private:
  CString base_folder_;
  std::vector<CString> dictionary_folders_;
};

}  // namespace dictdriver::engine
