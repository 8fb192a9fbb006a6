// dictread: a small host. It loads the driver at run time, and knows nothing of it but the public header.

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "examples/dictread/failure_lines.h"
#include "examples/dictread/logon.h"
#include "examples/dictread/report.h"
#include "examples/dictread/terminal_text.h"

namespace dictread {
namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kWrongUsage = 2;

// A line for each message; every one but the first is indented, and the further lines of one message more.
void ShowFailure(const std::vector<std::string>& messages) {
  std::cerr << "dictread: ";
  for (const std::string& message : messages)
    std::cerr << (&message == &messages.front() ? "" : "\n  ") << EscapedLines(message, "    ");
  std::cerr << '\n';
}

// The driver puts what failed first and its cause after it; a person reads the cause first, and what to do
// about it last.
void ShowFailure(const DriverError& error, const std::vector<std::string>& hints = {}) {
  std::vector<std::string> messages = CauseFirst(error.messages());
  messages.insert(messages.end(), hints.begin(), hints.end());
  ShowFailure(messages);
}

// As a shell takes it back, so that a person can copy a command with it.
std::string ShellWord(const std::string& word) {
  constexpr std::string_view kPlain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./+-,:@%";
  if (!word.empty() && word.find_first_not_of(kPlain) == std::string::npos) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// True also for a name near one, and for a field that cannot be read: reading it says what is wrong.
bool LooksLikeAField(Catalogue& catalogue, const std::string& name) {
  try {
    return catalogue.NearestName(name).has_value();
  } catch (const DriverError&) {
    return true;
  }
}

int Run(Options options) {
  if (options.help) {
    std::cout << kUsage;
    return kSuccess;
  }
  if (options.version) {
    std::cout << "dictread " << kVersion << '\n';
    return kSuccess;
  }
  const Driver driver;
  const Owned<LogonHandle> handle = LogOn(driver, options);
  // Without FILE, or with one that is gone, only the logon data can show the catalogue again.
  const bool by_logon_data = options.restore_path && !std::filesystem::exists(options.file);
  Catalogue catalogue(driver, handle.get(),
                      by_logon_data ? "dictread --restore " + ShellWord(*options.restore_path)
                                    : "dictread " + ShellWord(options.file));
  TakeFileForField(options, [&](const std::string& name) { return LooksLikeAField(catalogue, name); });
  CsvWriter csv(isatty(STDOUT_FILENO) == 1);
  bool complete = true;
  if (options.fields.empty()) {
    complete = catalogue.Print(csv, [](const DriverError& error) { ShowFailure(error); });
  } else {
    PrintRows(driver, handle.get(), catalogue, options, csv);
  }
  csv.Finish();
  return complete ? kSuccess : kFailure;
}

}  // namespace
}  // namespace dictread

int main(int argc, char** argv) try {
  // When the reader of a pipe goes away, writing fails and the driver still removes its temporary files.
  std::signal(SIGPIPE, SIG_IGN);
  return dictread::Run(dictread::ParseOptions({argv + 1, argv + argc}));
} catch (const dictread::OutputClosed&) {
  // Only now, with the driver's temporary files gone, does dictread end as other commands do on a closed
  // pipe.
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
  return dictread::kFailure;
} catch (const dictread::UsageError& error) {
  std::cerr << "dictread: " << dictread::Escaped(error.what()) << "\nTry 'dictread --help' for more.\n";
  return dictread::kWrongUsage;
} catch (const dictread::LogonFailure& error) {
  dictread::ShowFailure(error, error.hints());
  return dictread::kFailure;
} catch (const dictread::DriverError& error) {
  dictread::ShowFailure(error);
  return dictread::kFailure;
} catch (const std::exception& error) {
  dictread::ShowFailure({error.what()});
  return dictread::kFailure;
}
