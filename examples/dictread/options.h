#pragma once

#include <functional>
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
  std::string file;                 // empty when --restore alone names the dictionary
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

// With --restore, FILE may be left out, so that the first word after the options can be a field; only the
// restored dictionary can tell. `is_field` says whether it has a field of that name, and it is taken for one
// when no file of that name exists. Throws UsageError when conditions are left without fields to print.
void TakeFileForField(Options& options, const std::function<bool(const std::string&)>& is_field);

}  // namespace dictread
