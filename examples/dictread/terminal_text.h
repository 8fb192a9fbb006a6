// What dictread writes for a person to read: the password prompt, standard error, and its CSV when that goes
// to a terminal. Names there come from the dictionary and its data sources, so none may move the cursor,
// colour the screen or reorder the line.
#pragma once

#include <string>
#include <string_view>

namespace dictread {

// `text` (UTF-8) with each control character, and each invisible character that changes how a line reads,
// written as an escape: \t, \n and \r by name, the others as \x1b or \u202e. Backslashes stay as they are, so
// that paths keep their look. Malformed UTF-8 becomes U+FFFD.
std::string Escaped(std::string_view text);

// A message of several lines, as a server may send one: each line escaped, and each after the first on a
// line of its own that begins with `indent` in place of its own leading blanks. Empty lines are left out.
std::string EscapedLines(std::string_view text, std::string_view indent);

}  // namespace dictread
