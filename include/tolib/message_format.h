#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <variant>

#include "platform/text.h"

namespace dictdriver {

// What a placeholder stands for. A text is borrowed.
struct MessageArgument {
  MessageArgument(char16_t character) : value(character) {}
  template <std::integral Integer>
  MessageArgument(Integer number) : value(static_cast<int32_t>(number)) {}
  MessageArgument(TextView text) : value(text) {}
  MessageArgument(const CString& text) : value(TextView(text)) {}
  MessageArgument(const char16_t* text) : value(text ? TextView(text) : TextView()) {}

  std::variant<char16_t, int32_t, TextView> value;
};
using MessageArguments = std::initializer_list<MessageArgument>;

inline constexpr size_t kMaxMessageLength = 511;

// Fills a template. "%%" is a percent sign. A placeholder is "%", the number of an argument from 1, and its
// type: "c" a character, "d" a 16-bit and "l" a 32-bit integer, "s" a text. The numbers of k placeholders are
// 1 to k, in any order, and k is at most 10. No answer when the template breaks these rules or does not suit
// the arguments. An argument that does not fit into `max_length` is cut, and ends in "...".
std::optional<CString> FormatMessageTemplate(TextView message_template, MessageArguments arguments,
                                             size_t max_length = kMaxMessageLength);

}  // namespace dictdriver
