#pragma once

#include <vector>

#include "platform/text.h"

namespace dictdriver::engine {

// Finds the data files of a dictionary, which may have been written on another machine.
class FileLocator {
 public:
  // The dictionary that the host named and the one that was opened; either path may be empty.
  FileLocator(TextView named_dictionary, TextView opened_dictionary);

  // The absolute path of an existing file. A relative path starts at the named dictionary's folder, else at
  // the current one. Failing that, the file is looked for beside the dictionary. Throws EngineError.
  CString Find(TextView stored_path) const;

 private:
  CString base_folder_;
  std::vector<CString> dictionary_folders_;
};

}  // namespace dictdriver::engine
