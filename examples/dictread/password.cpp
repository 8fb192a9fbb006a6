#include "examples/dictread/password.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "examples/dictread/terminal_text.h"

namespace dictread {

std::optional<std::string> AskForPassword(const std::string& prompt) {
  if (const char* password = std::getenv("DICTREAD_PASSWORD")) return password;

  termios usual{};
  if (tcgetattr(STDIN_FILENO, &usual) != 0) return std::nullopt;
  termios silent = usual;
  silent.c_lflag = (silent.c_lflag & ~ECHO) | ECHONL;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &silent) != 0) return std::nullopt;

  std::cerr << Escaped(prompt);
  std::string password;
  std::getline(std::cin, password);
  tcsetattr(STDIN_FILENO, TCSANOW, &usual);
  return password;
}

}  // namespace dictread
