/*
 * Turns the words of the command line into Options, or throws UsageError. ParseOptions sorts the
 * words into options, FILE and fields, and hands each condition to ParseWhere, which splits it at
 * its first operator. With --restore, the word taken for FILE may really be a field, which only
 * the opened dictionary can tell. The check that conditions come with fields then waits for
 * TakeFileForField, which has to run before the fields are used.
 */
#include "examples/dictread/options.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace dictread {

const char kUsage[] = R"(Reads a dictionary file, and prints CSV.

  dictread FILE                  the catalogue: table,field,type,size
  dictread FILE Table.Field ...  rows, under a header of those names
    --where 'Table.Field>=9'     with = <> < <= > >=; repeated, all must hold
    --user NAME                  the password comes from DICTREAD_PASSWORD, or a prompt on a terminal
    --save PATH                  write the logon data
    --restore PATH               log on with that logon data, allowing the cached dictionary; the logon
                                 data names the dictionary, so FILE may be gone or left out
    -h, --help                   show this text
    --version                    show the version

A value may also follow its option after =, as in --user=NAME, and every word after -- is FILE or a field.
The value in a condition is written as dictread prints one: 2.5, true, 2024-02-28, 13:05:00,
2024-02-28T13:05:00, or any text. It may stand in single or double quotes, as in SQL; inside them, two
quotes stand for one: --where "Books.Title='Don''t Panic'". Put the whole condition in quotes, or the shell
takes its < or > for a redirection.
dictread stops at the first value that cannot be read, such as that of a formula that divides by zero: the
rows before it are printed, and then its cause.
The exit status is 0 for success, 1 for a failure, and 2 for wrong usage. A reader that closes the output
ends dictread as it ends other commands, by SIGPIPE.
)";

const char kVersion[] = DICTREAD_VERSION;

namespace {

struct Sign {
  std::string_view text;
  DbComparison comparison;
};

// An unquoted value that begins with one of these needs a blank before it, or ParseWhere takes the
// character for part of the operator.
constexpr std::string_view kSignCharacters = "<>=";
constexpr std::string_view kQuotes = "'\"";

// The longer ones first.
constexpr Sign kSigns[] = {
    {"<>", DB_COMPARE_NOT_EQUAL}, {"<=", DB_COMPARE_LESS_OR_EQUAL}, {">=", DB_COMPARE_GREATER_OR_EQUAL},
    {"=", DB_COMPARE_EQUAL},      {"<", DB_COMPARE_LESS},           {">", DB_COMPARE_GREATER},
};

// The signs of other languages, with ours for the same test.
constexpr std::pair<std::string_view, std::string_view> kForeignSigns[] = {
    {"!=", "<>"}, {"==", "="}, {"=>", ">="}, {"=<", "<="}};

// For =< the message suggests <=; for a run such as >> it only lists the operators.
[[noreturn]] void FailOnSign(std::string_view typed) {
  std::string hint = "'" + std::string(typed) + "' is no operator; ";
  for (const auto& [foreign, ours] : kForeignSigns) {
    if (typed == foreign) hint += "did you mean " + std::string(ours) + "? ";
  }
  throw UsageError(hint + "The operators are = <> < <= > >=");
}

// Asks only for a dot somewhere in the text, not whether such a field exists.
std::string FieldName(std::string_view text) {
  if (text.find('.') == std::string_view::npos)
    throw UsageError("'" + std::string(text) + "' is not Table.Field");
  return std::string(text);
}

// A value in quotes is the text inside them, where two quotes stand for one, as in SQL. Blanks around the
// quotes are not part of it. Any other value is taken as it is.
std::string Unquoted(std::string_view value) {
  const size_t start = value.find_first_not_of(' ');
  // A value of blanks alone, or one that does not begin with a quote, comes back whole, with its
  // blanks.
  if (start == std::string_view::npos || kQuotes.find(value[start]) == std::string_view::npos)
    return std::string(value);
  const char quote = value[start];
  std::string text;
  for (size_t at = start + 1; at < value.size(); ++at) {
    if (value[at] != quote) {
      text += value[at];
    } else if (at + 1 < value.size() && value[at + 1] == quote) {
      text += quote;
      // Skips the second quote of the pair, which would otherwise be taken for the closing one.
      ++at;
    } else if (value.find_first_not_of(' ', at + 1) == std::string_view::npos) {
      return text;
    } else {
      // For 'Don't' the quote after Don closes the value, and the message names t' as what follows
      // it.
      throw UsageError("'" + std::string(value.substr(at + 1)) + "' follows the closing quote of " +
                       std::string(value.substr(start, at + 1 - start)) + "; two quotes stand for one");
    }
  }
  throw UsageError("the quote that begins " + std::string(value.substr(start)) + " is not closed");
}

Where ParseWhere(std::string_view text) {
  // The leftmost operator splits the text, so later ones belong to the value: Books.Title>=a<b
  // compares with a<b.
  for (size_t at = 0; at < text.size(); ++at) {
    // Tested apart from kSigns, because otherwise the = alone would match and leave the ! at the
    // end of the field's name.
    if (text.substr(at).starts_with("!=")) FailOnSign(text.substr(at, text.find_first_not_of("!=", at) - at));
    for (const Sign& sign : kSigns) {
      // With < tried before <=, Sales.Copies<=5 would leave =5 as the value and be refused as a
      // sign that runs on.
      if (!text.substr(at).starts_with(sign.text)) continue;
      // 'Books.Title = x' gives the value x, while 'Books.Title= x' keeps the blank in front of x.
      std::string_view field = text.substr(0, at);
      std::string_view value = text.substr(at + sign.text.size());
      // A sign that runs on, such as >> or =<, is a mistyped one rather than the start of the value.
      if (!value.empty() && kSignCharacters.find(value.front()) != std::string_view::npos)
        FailOnSign(text.substr(at, text.find_first_not_of(kSignCharacters, at) - at));
      // Blanks may stand around the sign. One that only follows it belongs to the value.
      if (field.ends_with(' ') && value.starts_with(' ')) value.remove_prefix(1);
      while (field.ends_with(' ')) field.remove_suffix(1);
      return {FieldName(field), sign.comparison, Unquoted(value)};
    }
  }
  // The shell has most likely taken the rest for a redirection: Sales.Copies>=2 writes the file =2.
  const std::string example = text.find('.') == std::string_view::npos ? "Table.Field" : std::string(text);
  throw UsageError("'" + std::string(text) +
                   "' compares nothing; put the condition in quotes, as in --where '" + example + ">=2'");
}

// Conditions choose among rows, and without fields the catalogue is printed instead of rows.
void CheckConditions(const Options& options) {
  if (options.fields.empty() && !options.conditions.empty())
    throw UsageError("--where needs fields to print");
}

}  // namespace

Options ParseOptions(std::span<char* const> arguments) {
  Options options;
  // The first operand is FILE and the later ones are fields, wherever options stand between them.
  const auto take_operand = [&](std::string operand) {
    if (options.file.empty()) {
      options.file = std::move(operand);
    } else {
      options.fields.push_back(FieldName(operand));
    }
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string argument = arguments[i];
    if (argument == "--") {
      while (++i < arguments.size()) take_operand(arguments[i]);
      break;
    }
    // --name=value is --name value.
    const size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
    // Only the first = divides the word: --where=Sales.Copies=5 has the name --where and the value
    // Sales.Copies=5. Without one, substr takes the whole word.
    const std::string name = argument.substr(0, equals);
    const auto value = [&]() -> std::string {
      if (equals != std::string::npos) return argument.substr(equals + 1);
      // Moves the loop's own index on, so that the value is not read again as an argument. Each
      // option may therefore call this only once.
      if (++i == arguments.size()) throw UsageError(name + " needs a value");
      return arguments[i];
    };
    const auto flag = [&] {
      if (equals != std::string::npos) throw UsageError(name + " takes no value");
      return true;
    };
    // Returns at once, so that --help and --version need no FILE, and the words after them are not
    // looked at.
    if (name == "--help" || name == "-h") return {.help = flag()};
    if (name == "--version") return {.version = flag()};
    if (name == "--where") {
      options.conditions.push_back(ParseWhere(value()));
    } else if (name == "--user") {
      options.user = value();
    } else if (name == "--save") {
      options.save_path = value();
    } else if (name == "--restore") {
      options.restore_path = value();
    } else if (name.starts_with('-')) {
      // A file whose name begins with a dash has to come after --.
      throw UsageError("unknown option " + name);
    } else {
      take_operand(argument);
    }
  }
  if (options.file.empty() && !options.restore_path) throw UsageError("no dictionary file is named");
  // With --restore, FILE itself may yet turn out to be the field.
  if (!options.restore_path || options.file.empty()) CheckConditions(options);
  return options;
}

void TakeFileForField(Options& options, const std::function<bool(const std::string&)>& is_field) {
  // The cheap tests come first, so is_field is asked only with --restore and a FILE that does not
  // exist.
  if (options.restore_path && !options.file.empty() && !std::filesystem::exists(options.file) &&
      is_field(options.file)) {
    // It was typed before the other fields, so it goes in front of them: the columns keep the
    // order of the command line.
    options.fields.insert(options.fields.begin(), std::move(options.file));
    // A string that has been moved from has no certain content, and an empty one is what stands
    // for no FILE.
    options.file.clear();
  }
  // Runs on every path, as ParseOptions leaves this check out when both --restore and FILE are
  // given.
  CheckConditions(options);
}

}  // namespace dictread
