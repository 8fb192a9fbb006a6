#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "dictdriver/query_codes.h"

namespace dictread {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Where {
  std::string field;  // Table.Field
  DbComparison comparison;
  std::string value;
};

struct Options {
  bool help = false;
  bool version = false;
  std::string file;
  std::vector<std::string> fields;  // none for the catalogue
  std::vector<Where> conditions;
  std::optional<std::string> user;
  std::optional<std::string> save_path;
  std::optional<std::string> restore_path;
};

extern const char kUsage[];
extern const char kVersion[];

// `arguments` are those after the program's name. Throws UsageError.
Options ParseOptions(std::span<char* const> arguments);

}  // namespace dictread
