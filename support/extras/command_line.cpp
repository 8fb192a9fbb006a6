#include "tolib/extras/command_line.h"

#include <vector>

#include "platform/program.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

std::vector<CString> SplitArguments(TextView line) {
  std::vector<CString> arguments;
  bool quoted = false;
  bool in_argument = false;
  for (const char16_t c : line) {
    const bool separates = !quoted && IsBlankChar(c);
    if (!separates && !in_argument) arguments.emplace_back();
    in_argument = !separates;
    if (c == u'"') {
      quoted = !quoted;
    } else if (in_argument) {
      arguments.back() += c;
    }
  }
  return arguments;
}

}  // namespace

bool RunCommandLine(TextView program, TextView arguments, bool wait) {
  return platform::RunProgram(program, SplitArguments(arguments), wait);
}

}  // namespace dictdriver
