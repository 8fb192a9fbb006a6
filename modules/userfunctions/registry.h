#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "modules/userfunctions/library.h"

namespace dictdriver::userfunctions {

struct RegisteredFunction {
  const Library& library;
  const UFFunction& definition;
  UFFunctionInfo info;
  uint32_t use_count = 0;
};

struct LibraryInUse {
  const Library& library;
  uint16_t first_index;
};

// The libraries of one folder, in the order of their file names, and their functions numbered from 0.
class Registry {
 public:
  // Passes over files that are not user function libraries.
  explicit Registry(TextView folder);

  uint16_t function_count() const { return static_cast<uint16_t>(functions_.size()); }

  // Null when there is no such function.
  RegisteredFunction* At(uint16_t index) { return index < functions_.size() ? &functions_[index] : nullptr; }

  // The first function of that name, whatever its case.
  std::optional<uint16_t> Find(TextView name) const;

  std::vector<LibraryInUse> LibrariesInUse() const;

 private:
  void Add(std::unique_ptr<Library> library);

  std::vector<std::unique_ptr<Library>> libraries_;
  std::vector<RegisteredFunction> functions_;
  std::unordered_map<CString, uint16_t> index_by_folded_name_;
};

}  // namespace dictdriver::userfunctions
