#include "examples/dictread/options.h"

#include <string_view>

namespace dictread {

const char kUsage[] = R"(Reads a dictionary file, and prints CSV.

  dictread FILE                  the catalogue: table,field,type,size
  dictread FILE Table.Field ...  rows, under a header of those names
    --where 'Table.Field>=9'     with = <> < <= > >=; repeated, all must hold
    --user NAME                  the password comes from DICTREAD_PASSWORD, or a prompt on a terminal
    --save PATH                  write the logon data
    --restore PATH               log on with that logon data, allowing the cached dictionary
                                 (FILE may be gone)
    -h, --help                   show this text
    --version                    show the version

The value in a condition is written as dictread prints one: 2.5, true, 2024-02-28, 13:05:00,
2024-02-28T13:05:00, or any text.
The exit status is 0 for success, 1 for a failure, and 2 for wrong usage.
)";

const char kVersion[] = DICTREAD_VERSION;

namespace {

struct Sign {
  std::string_view text;
  DbComparison comparison;
};

constexpr std::string_view kSignCharacters = "<>=";

// The longer ones first.
constexpr Sign kSigns[] = {
    {"<>", DB_COMPARE_NOT_EQUAL}, {"<=", DB_COMPARE_LESS_OR_EQUAL}, {">=", DB_COMPARE_GREATER_OR_EQUAL},
    {"=", DB_COMPARE_EQUAL},      {"<", DB_COMPARE_LESS},           {">", DB_COMPARE_GREATER},
};

std::string FieldName(std::string_view text) {
  if (text.find('.') == std::string_view::npos)
    throw UsageError("'" + std::string(text) + "' is not Table.Field");
  return std::string(text);
}

Where ParseWhere(std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    for (const Sign& sign : kSigns) {
      if (!text.substr(at).starts_with(sign.text)) continue;
      std::string_view field = text.substr(0, at);
      std::string_view value = text.substr(at + sign.text.size());
      // A sign that runs on, such as >> or =<, is a mistyped one rather than the start of the value.
      if (!value.empty() && kSignCharacters.find(value.front()) != std::string_view::npos) {
        const std::string_view typed = text.substr(at, text.find_first_not_of(kSignCharacters, at) - at);
        throw UsageError("'" + std::string(typed) + "' is no operator; the operators are = <> < <= > >=");
      }
      // Blanks may stand around the sign. One that only follows it belongs to the value.
      if (field.ends_with(' ') && value.starts_with(' ')) value.remove_prefix(1);
      while (field.ends_with(' ')) field.remove_suffix(1);
      return {FieldName(field), sign.comparison, std::string(value)};
    }
  }
  throw UsageError("'" + std::string(text) + "' compares nothing");
}

}  // namespace

Options ParseOptions(std::span<char* const> arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string argument = arguments[i];
    const auto value = [&] {
      if (++i == arguments.size()) throw UsageError(argument + " needs a value");
      return arguments[i];
    };
    if (argument == "--help" || argument == "-h") return {.help = true};
    if (argument == "--version") return {.version = true};
    if (argument == "--where") {
      options.conditions.push_back(ParseWhere(value()));
    } else if (argument == "--user") {
      options.user = value();
    } else if (argument == "--save") {
      options.save_path = value();
    } else if (argument == "--restore") {
      options.restore_path = value();
    } else if (argument.starts_with('-')) {
      throw UsageError("unknown option " + argument);
    } else if (options.file.empty()) {
      options.file = argument;
    } else {
      options.fields.push_back(FieldName(argument));
    }
  }
  if (options.file.empty()) throw UsageError("no dictionary file is named");
  if (options.fields.empty() && !options.conditions.empty())
    throw UsageError("--where needs fields to print");
  return options;
}

}  // namespace dictread
