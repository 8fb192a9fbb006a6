// dictread: a small host. It loads the driver at run time, and knows nothing of it but the public header.

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "examples/dictread/logon.h"
#include "examples/dictread/report.h"
#include "examples/dictread/terminal_text.h"

namespace dictread {
namespace {

constexpr int kFailure = 1;
constexpr int kWrongUsage = 2;

// A line for each message; every one but the first is indented.
void ShowFailure(const std::vector<std::string>& messages) {
  std::cerr << "dictread: ";
  for (const std::string& message : messages)
    std::cerr << (&message == &messages.front() ? "" : "\n  ") << Escaped(message);
  std::cerr << '\n';
}

void Run(const Options& options) {
  if (options.help) {
    std::cout << kUsage;
    return;
  }
  if (options.version) {
    std::cout << "dictread " << kVersion << '\n';
    return;
  }
  const Driver driver;
  const Owned<LogonHandle> handle = LogOn(driver, options);
  Catalogue catalogue(driver, handle.get());
  CsvWriter csv(isatty(STDOUT_FILENO) == 1);
  if (options.fields.empty()) {
    catalogue.Print(csv);
  } else {
    PrintRows(driver, handle.get(), catalogue, options, csv);
  }
  csv.Finish();
}

}  // namespace
}  // namespace dictread

int main(int argc, char** argv) try {
  // When the reader of a pipe goes away, writing fails and the driver still removes its temporary files.
  std::signal(SIGPIPE, SIG_IGN);
  dictread::Run(dictread::ParseOptions({argv + 1, argv + argc}));
} catch (const dictread::UsageError& error) {
  std::cerr << "dictread: " << dictread::Escaped(error.what()) << "\nTry 'dictread --help' for more.\n";
  return dictread::kWrongUsage;
} catch (const dictread::DriverError& error) {
  dictread::ShowFailure(error.messages());
  return dictread::kFailure;
} catch (const std::exception& error) {
  dictread::ShowFailure({error.what()});
  return dictread::kFailure;
}
