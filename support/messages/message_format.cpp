/*
 * Fills numbered placeholders such as %1s from a list of arguments, within a length limit. The
 * formatter goes from one percent sign to the next, copies the text between them, parses the
 * placeholder and appends its argument. A template that does not fit its arguments gives no result
 * at all. Reaching the limit cuts the text, but the checks still run to the end.
 */
#include "tolib/message_format.h"

#include <bitset>

#include "tolib/number_text.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

constexpr size_t kMaxPlaceholders = 10;
constexpr TextView kEllipsis = u"...";

struct Placeholder {
  size_t index = 0;
  char16_t type = 0;
};

// Takes the number and the letter that follow a "%" off the front of the text.
std::optional<Placeholder> ParsePlaceholder(TextView& text) {
  size_t number = 0;
  for (; !text.empty() && IsAsciiDigit(text.front()); text.remove_prefix(1)) {
    number = number * 10 + (text.front() - u'0');
    // Checked after each digit, so a long number stops here before it can overflow; 10 passes and
    // 11 fails.
    if (number > kMaxPlaceholders) return std::nullopt;
  }
  // Zero stands both for "%0s" and for a percent sign without digits.
  if (number == 0 || text.empty()) return std::nullopt;
  const char16_t type = text.front();
  text.remove_prefix(1);
  return Placeholder{number - 1, type};
}

void CopyLiteralText(TextView text, CString& out, size_t max_length) {
  // The output never grows past the limit, so this subtraction cannot wrap.
  out += text.substr(0, max_length - out.size());
}

void CopyTextWithEllipsis(TextView text, CString& out, size_t max_length) {
  const size_t room = max_length - out.size();
  if (text.size() <= room) {
    out += text;
  } else if (room > kEllipsis.size()) {
    // With room for 8, "Customers" becomes "Custo...". With room for 3 or less, a text that does
    // not fit adds nothing.
    out.append(text.substr(0, room - kEllipsis.size())).append(kEllipsis);
  }
}

// False when the argument is not of that type.
bool Substitute(char16_t type, const MessageArgument& argument, CString& out, size_t max_length) {
  if (const auto* character = std::get_if<char16_t>(&argument.value)) {
    CopyLiteralText({character, 1}, out, max_length);
    return type == u'c';
  }
  if (const auto* number = std::get_if<int32_t>(&argument.value)) {
    // Type d keeps the low 16 bits as a signed number, so 70000 prints as 4464, while l prints it
    // in full.
    CopyTextWithEllipsis(FormatInteger(type == u'd' ? static_cast<int16_t>(*number) : *number), out,
                         max_length);
    return type == u'd' || type == u'l';
  }
  CopyTextWithEllipsis(std::get<TextView>(argument.value), out, max_length);
  return type == u's';
}

}  // namespace

std::optional<CString> FormatMessageTemplate(TextView message_template, MessageArguments arguments,
                                             size_t max_length) {
  CString out;
  std::bitset<kMaxPlaceholders> used;
  TextView rest = message_template;
  for (size_t percent = rest.find(u'%'); percent != TextView::npos; percent = rest.find(u'%')) {
    CopyLiteralText(rest.substr(0, percent), out, max_length);
    rest.remove_prefix(percent + 1);
    if (rest.starts_with(u'%')) {
      CopyLiteralText(u"%", out, max_length);
      rest.remove_prefix(1);
      continue;
    }
    const auto placeholder = ParsePlaceholder(rest);
    if (!placeholder || placeholder->index >= arguments.size() || used[placeholder->index])
      return std::nullopt;
    used.set(placeholder->index);
    if (!Substitute(placeholder->type, std::data(arguments)[placeholder->index], out, max_length))
      return std::nullopt;
  }
  // Numbers 1 and 3 set bits 101; shifted by their count of 2, a bit remains, so number 2 was
  // skipped. Unused arguments after the highest number are accepted.
  const bool numbers_have_a_gap = (used >> used.count()).any();
  if (numbers_have_a_gap) return std::nullopt;
  CopyLiteralText(rest, out, max_length);
  return out;
}

}  // namespace dictdriver
