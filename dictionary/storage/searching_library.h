#pragma once

#include <vector>

#include "platform/text.h"
#include "tolib/library.h"

namespace dictdriver {

// Holds a module that is known by its file name alone. It is sought in the shared folder, in the system
// folder and beside the driver, in this order.
class SearchingLibrary : public CSLibrary {
 public:
  explicit SearchingLibrary(TextView file_name) : CSLibrary(CString(file_name)), file_name_(file_name) {}

  // When OnLoad fails, its own code is the answer.
  CSErrorCode Load() override;
  const CString& GetFileName() const { return file_name_; }

  // Where Load looks, in its order. None of them is empty.
  static std::vector<CString> Folders();

 private:
  CString file_name_;
};

}  // namespace dictdriver
