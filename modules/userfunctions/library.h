#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/contracts/user_functions.h"
#include "platform/module.h"
#include "platform/text.h"

namespace dictdriver::userfunctions {

// One loaded user function library.
class Library {
 public:
  // Null unless the file is a shared object that describes its functions properly.
  static std::unique_ptr<Library> Load(TextView path);

  Library(platform::Module module, CString name, const UFLibrary& description);
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The file's name without its extension.
  const CString& name() const { return name_; }
  const UFLibrary& description() const { return description_; }
  std::span<const UFFunction> functions() const {
    return {description_.functions, description_.function_count};
  }

  // The block points into this object.
  void Describe(UFLibraryBlock& block) const;

 private:
  platform::Module module_;
  CString name_;
  const UFLibrary& description_;
  std::vector<CString> declarations_;
  std::vector<UFFunctionEntry> entries_;  // point into declarations_
};

}  // namespace dictdriver::userfunctions
