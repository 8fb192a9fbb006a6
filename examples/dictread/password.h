#pragma once

#include <optional>
#include <string>

namespace dictread {

// DICTREAD_PASSWORD; else what the user types, unseen, after `prompt` (escaped); nothing without a terminal.
std::optional<std::string> AskForPassword(const std::string& prompt);

}  // namespace dictread
