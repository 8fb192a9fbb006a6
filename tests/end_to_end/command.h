#pragma once

#include <sys/types.h>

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

// The same as a user other than root, under `mask` as its umask: as nobody where the tests run as root, since
// root may read what no mode allows. Output and errors go to files.
CommandResult RunCommandAsUser(const std::vector<std::string>& words, mode_t mask);
// Whom RunCommandAsUser runs as.
uid_t CommandUser();
gid_t CommandGroup();

// The path of the example host.
extern const char* const kDictread;

std::string ReadTextFile(const std::string& path);

}  // namespace dictdriver::kit
