/*
 * Matches a whole text against a pattern with single-character and run wildcards and an escape.
 * TakeToken consumes one pattern token at a time, and MatchWildcardExact goes back to the place
 * behind the latest run when a token does not fit, so it needs neither recursion nor allocation of
 * its own.
 */
#include "tolib/wildcard.h"

#include "platform/unicode.h"

namespace dictdriver {
namespace {

struct Token {
  enum class Kind { kEnd, kLiteral, kAnyOne, kAnyRun };

  Kind kind = Kind::kEnd;
  char16_t literal = 0;

  bool Accepts(char16_t c) const { return kind == Kind::kAnyOne || (kind == Kind::kLiteral && literal == c); }
};

// An escape with nothing behind it stands for nothing.
Token TakeToken(TextView& pattern, const Wildcards& wildcards) {
  const bool escaped = pattern.starts_with(wildcards.escape);
  if (escaped) pattern.remove_prefix(1);
  if (pattern.empty()) return {};
  const char16_t c = pattern.front();
  pattern.remove_prefix(1);
  if (!escaped && c == wildcards.any_run) return {Token::Kind::kAnyRun};
  if (!escaped && c == wildcards.any_one) return {Token::Kind::kAnyOne};
  return {Token::Kind::kLiteral, c};
}

}  // namespace

// Only the last run ever has to grow: whatever an earlier one could take in addition, this one can take too.
bool MatchWildcardExact(TextView text, TextView pattern, const Wildcards& wildcards) {
  bool in_run = false;
  TextView text_after_run;
  TextView pattern_after_run;
  while (true) {
    const Token token = TakeToken(pattern, wildcards);
    if (token.kind == Token::Kind::kAnyRun) {
      // A run at the end takes whatever text is left, even none.
      if (pattern.empty()) return true;
      in_run = true;
      text_after_run = text;
      pattern_after_run = pattern;
    } else if (text.empty()) {
      return token.kind == Token::Kind::kEnd;
    } else if (token.Accepts(text.front())) {
      text.remove_prefix(1);
    } else if (in_run) {
      // With "*ab" on "aab", the second a is refused where b is due; the run then takes the first
      // a, and "ab" is matched from its start.
      text_after_run.remove_prefix(1);
      text = text_after_run;
      pattern = pattern_after_run;
    } else {
      return false;
    }
  }
}

bool MatchWildcard(TextView text, TextView pattern, bool case_sensitive, const Wildcards& wildcards) {
  if (case_sensitive) return MatchWildcardExact(text, pattern, wildcards);
  // The pattern is put in upper case as a whole, so a wildcard that is a letter must follow it.
  const Wildcards upper = {platform::ToUpper(wildcards.any_one), platform::ToUpper(wildcards.any_run),
                           platform::ToUpper(wildcards.escape)};
  return MatchWildcardExact(platform::ToUpper(text), platform::ToUpper(pattern), upper);
}

}  // namespace dictdriver
