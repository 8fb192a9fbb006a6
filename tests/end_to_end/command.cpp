#include "tests/end_to_end/command.h"

#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/file_system.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::kit {
namespace {

constexpr mode_t kOwnerOnly = 0600;
constexpr int kNotExecuted = 127;    // as a shell answers
constexpr char kEndOfFile = '\x04';  // Ctrl-D, at the start of a line
constexpr uid_t kNobody = 65534;
constexpr int kNoUser = 126;  // the user could not be taken on

std::vector<std::string> EnvLine(const std::vector<std::string>& words) {
  std::vector<std::string> line{"/usr/bin/env"};
  line.insert(line.end(), words.begin(), words.end());
  return line;
}

std::string ShellWord(const std::string& text) {
  std::string word = " '";
  for (const char c : text) word += c == '\'' ? "'\\''" : std::string(1, c);
  return word + "'";
}

}  // namespace

const char* const kDictread = DICTREAD_PATH;

CommandResult RunCommand(const std::vector<std::string>& words) {
  const TemporaryDirectory streams;
  const std::string output = streams.path() / "output";
  const std::string errors = streams.path() / "errors";
  std::string line = "env";
  for (const std::string& word : words) line += ShellWord(word);
  const int status =
      std::system((line + " </dev/null >" + ShellWord(output) + " 2>" + ShellWord(errors)).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadTextFile(output), ReadTextFile(errors)};
}

CommandResult RunCommandOnTerminal(const std::vector<std::string>& words, const std::string& typed) {
  const TemporaryDirectory streams;
  const std::string output = streams.path() / "output";
  const std::string errors = streams.path() / "errors";
  std::vector<std::string> line = EnvLine(words);
  std::vector<char*> arguments;
  arguments.reserve(line.size() + 1);
  for (std::string& word : line) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  // Everything the child needs is ready before the fork, since a test may have threads.
  const int output_file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
  const int errors_file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
  int terminal = -1;
  const pid_t child = output_file < 0 || errors_file < 0 ? -1 : forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    dup2(output_file, STDOUT_FILENO);
    dup2(errors_file, STDERR_FILENO);
    execv(arguments.front(), arguments.data());
    _exit(kNotExecuted);
  }
  close(output_file);
  close(errors_file);
  if (child < 0) throw std::runtime_error("cannot start a program on a terminal");

  // An end of file follows, so that a program that reads more than was typed does not wait for ever.
  const std::string input = typed + kEndOfFile;
  const bool written = write(terminal, input.data(), input.size()) == static_cast<ssize_t>(input.size());
  int status = 0;
  waitpid(child, &status, 0);
  close(terminal);
  if (!written) throw std::runtime_error("cannot type on the terminal");
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadTextFile(output), ReadTextFile(errors)};
}

uid_t CommandUser() { return geteuid() == 0 ? kNobody : geteuid(); }
gid_t CommandGroup() { return geteuid() == 0 ? kNobody : getegid(); }

CommandResult RunCommandAsUser(const std::vector<std::string>& words, mode_t mask) {
  const TemporaryDirectory streams;
  const std::string output = streams.path() / "output";
  const std::string errors = streams.path() / "errors";
  std::vector<std::string> line = EnvLine(words);
  std::vector<char*> arguments;
  arguments.reserve(line.size() + 1);
  for (std::string& word : line) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  const uid_t user = CommandUser();
  const gid_t group = CommandGroup();

  // Everything the child needs is ready before the fork, since a test may have threads.
  const int output_file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
  const int errors_file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t child = output_file < 0 || errors_file < 0 || input < 0 ? -1 : fork();
  if (child == 0) {
    dup2(input, STDIN_FILENO);
    dup2(output_file, STDOUT_FILENO);
    dup2(errors_file, STDERR_FILENO);
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0))
      _exit(kNoUser);
    umask(mask);
    execv(arguments.front(), arguments.data());
    _exit(kNotExecuted);
  }
  close(output_file);
  close(errors_file);
  close(input);
  if (child < 0) throw std::runtime_error("cannot start a program");
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoUser) throw std::runtime_error("cannot become nobody");
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadTextFile(output), ReadTextFile(errors)};
}

std::string ReadTextFile(const std::string& path) {
  return std::string(AsChars(platform::ReadWholeFile(FromUtf8(path))));
}

}  // namespace dictdriver::kit
