#include "platform/program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/path.h"

namespace dictdriver::platform {
namespace {

// Runs in the child of a process with threads, and so may not allocate. A successful exec closes
// `failure_pipe` without a word.
[[noreturn]] void BecomeProgram(char* const* argv, bool detach, int failure_pipe) {
  const pid_t grandchild = detach ? fork() : 0;
  if (grandchild > 0) _exit(0);
  if (grandchild == 0) execv(argv[0], argv);
  _exit(write(failure_pipe, "!", 1) == 1 ? 1 : 2);
}

}  // namespace

bool RunProgram(TextView path, std::span<const CString> arguments, bool wait) {
  std::vector<std::string> texts = {NativePath(path)};
  for (const CString& argument : arguments) texts.push_back(ToUtf8(argument));
  std::vector<char*> argv(texts.size() + 1);
  for (size_t i = 0; i < texts.size(); ++i) argv[i] = texts[i].data();

  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) return false;
  const auto [read_end, write_end] = ends;
  const pid_t child = fork();
  if (child == 0) BecomeProgram(argv.data(), !wait, write_end);
  close(write_end);
  char word = 0;
  const bool started = child > 0 && TEMP_FAILURE_RETRY(read(read_end, &word, 1)) == 0;
  close(read_end);
  if (child > 0) TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0));
  return started;
}

}  // namespace dictdriver::platform
