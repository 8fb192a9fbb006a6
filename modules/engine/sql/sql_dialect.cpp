/*
 * Quotes identifiers and joins pieces of text for the code that builds SQL.
 */
#include "modules/engine/sql/sql_dialect.h"

namespace dictdriver::engine {

// A quote within the name is doubled, so that it cannot end the identifier: a"b becomes "a""b".
std::string QuoteIdentifier(std::string_view name, char quote) {
  std::string quoted(1, quote);
  for (const char c : name) quoted.append(c == quote ? 2 : 1, c);
  return quoted + quote;
}

std::string JoinTexts(std::span<const std::string> texts, std::string_view separator) {
  if (texts.empty()) return {};
  std::string joined = texts.front();
  for (const std::string& text : texts.subspan(1)) joined.append(separator).append(text);
  return joined;
}

}  // namespace dictdriver::engine
