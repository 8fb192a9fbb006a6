#pragma once

#include <string>
#include <vector>

namespace dictdriver::kit {

struct CommandResult {
  int exit_status = 0;
  std::string output;
  std::string errors;
};

// Runs a program to its end, without input. `words` are as `env` takes them, so assignments may come first.
CommandResult RunCommand(const std::vector<std::string>& words);
// The same with a terminal for standard input, where `typed` waits to be read. Output and errors still go to
// files, so a prompt on standard error is among the errors.
CommandResult RunCommandOnTerminal(const std::vector<std::string>& words, const std::string& typed);

// The path of the example host.
extern const char* const kDictread;

std::string ReadTextFile(const std::string& path);

}  // namespace dictdriver::kit
