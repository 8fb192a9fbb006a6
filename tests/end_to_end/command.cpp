/*
 * Runs programs for the end-to-end tests and returns their exit status with what they wrote.
 * Output and errors go to two files in a temporary directory, read once the program has ended, so
 * no pipe can fill up and block it. RunCommand leaves the work to a shell. The other two fork by
 * themselves and share Child, which is built before the fork, redirects and executes in the child,
 * and is closed and read in the parent.
 */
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
  // A full path, because execv does not search PATH; env does so for the program that it starts.
  std::vector<std::string> line{"/usr/bin/env"};
  line.insert(line.end(), words.begin(), words.end());
  return line;
}

// What a child needs, made before the fork, since a test may have threads: the line that it runs, and the
// files that take its output and its errors.
class Child {
 public:
  // The members are set in the order of their declaration, so streams_ exists before the paths and
  // the paths before the files. As the files are opened here, before any change of user, the child
  // can write to them although their mode admits only the owner.
  explicit Child(const std::vector<std::string>& words)
      : line_(EnvLine(words)),
        output_(streams_.path() / "output"),
        errors_(streams_.path() / "errors"),
        output_file_(open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly)),
        errors_file_(open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly)) {
    // These pointers lead into line_, which must not change afterwards; a copy of the object would
    // point into the original.
    arguments_.reserve(line_.size() + 1);
    for (std::string& word : line_) arguments_.push_back(word.data());
    arguments_.push_back(nullptr);
  }
  ~Child() { CloseFiles(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool IsReady() const { return output_file_ >= 0 && errors_file_ >= 0; }

  // In the child, after the fork.
  void TakeOutput() const {
    // The duplicates lack the close-on-exec flag, so they survive execv while the originals do
    // not.
    dup2(output_file_, STDOUT_FILENO);
    dup2(errors_file_, STDERR_FILENO);
  }
  [[noreturn]] void Run() const {
    execv(arguments_.front(), arguments_.data());
    // Unlike exit, _exit neither runs the exit handlers nor flushes the buffers that the child has
    // copied from the parent.
    _exit(kNotExecuted);
  }

  // In the parent, once the child has been started.
  void CloseFiles() {
    for (int* file : {&output_file_, &errors_file_}) {
      if (*file >= 0) close(*file);
      *file = -1;
    }
  }
  CommandResult Result(int status) const {
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadTextFile(output_), ReadTextFile(errors_)};
  }

 private:
  std::vector<std::string> line_;
  std::vector<char*> arguments_;
  const TemporaryDirectory streams_;
  const std::string output_;
  const std::string errors_;
  int output_file_;
  int errors_file_;
};

// Within single quotes a shell takes every character as it is except the quote, for which the
// quotes are closed and opened again: it's becomes 'it'\''s'. The leading space parts the word
// from the one before.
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
  Child launch(words);
  int terminal = -1;
  const pid_t child = launch.IsReady() ? forkpty(&terminal, nullptr, nullptr, nullptr) : -1;
  if (child == 0) {
    launch.TakeOutput();
    launch.Run();
  }
  launch.CloseFiles();
  if (child < 0) throw std::runtime_error("cannot start a program on a terminal");

  // An end of file follows, so that a program that reads more than was typed does not wait for ever.
  const std::string input = typed + kEndOfFile;
  // The terminal keeps this until the program reads it. Ctrl-D means an end of file only at the
  // start of a line, so `typed` should end with a newline.
  const bool written = write(terminal, input.data(), input.size()) == static_cast<ssize_t>(input.size());
  int status = 0;
  // The terminal stays open until the program has ended, since closing it earlier would hang up on
  // the program.
  waitpid(child, &status, 0);
  close(terminal);
  if (!written) throw std::runtime_error("cannot type on the terminal");
  return launch.Result(status);
}

uid_t CommandUser() { return geteuid() == 0 ? kNobody : geteuid(); }
gid_t CommandGroup() { return geteuid() == 0 ? kNobody : getegid(); }

CommandResult RunCommandAsUser(const std::vector<std::string>& words, mode_t mask) {
  Child launch(words);
  const uid_t user = CommandUser();
  const gid_t group = CommandGroup();
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t child = launch.IsReady() && input >= 0 ? fork() : -1;
  if (child == 0) {
    dup2(input, STDIN_FILENO);
    launch.TakeOutput();
    // The order matters: groups can be changed only while the process is still root, so the user
    // goes last.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0))
      _exit(kNoUser);
    umask(mask);
    launch.Run();
  }
  launch.CloseFiles();
  if (input >= 0) close(input);
  if (child < 0) throw std::runtime_error("cannot start a program");
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoUser) throw std::runtime_error("cannot become nobody");
  return launch.Result(status);
}

std::string ReadTextFile(const std::string& path) {
  // The string copies the characters before the bytes that they belong to are released.
  return std::string(AsChars(platform::ReadWholeFile(FromUtf8(path))));
}

}  // namespace dictdriver::kit
