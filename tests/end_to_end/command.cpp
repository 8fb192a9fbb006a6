#include "tests/end_to_end/command.h"

#include <sys/wait.h>

#include <cstdlib>

#include "platform/file_system.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::kit {
namespace {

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

std::string ReadTextFile(const std::string& path) {
  return std::string(AsChars(platform::ReadWholeFile(FromUtf8(path))));
}

}  // namespace dictdriver::kit
