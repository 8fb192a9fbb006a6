#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>

#include "examples/dictread/terminal_text.h"

namespace dictread {

// The reader of the output has gone away, as `head` does once it has its lines. Nothing more is wanted, and
// nothing went wrong.
struct OutputClosed {};

// Writes CSV to the standard output, quoting only where it must. Throws OutputClosed, or std::runtime_error
// for any other failure to write.
class CsvWriter {
 public:
  // On a terminal, a person reads the rows, and the names and data of a file must not drive the screen: each
  // row is written as terminal_text.h escapes it. Anywhere else the CSV is exact.
  explicit CsvWriter(bool for_terminal) : for_terminal_(for_terminal) {}

  void WriteRow(std::span<const std::string> cells) {
    line_.clear();
    for (const std::string& cell : cells) {
      if (&cell != cells.data()) line_ += ',';
      AppendCell(cell);
    }
    if (for_terminal_) line_ = Escaped(line_);
    line_ += '\n';
    Check(std::fwrite(line_.data(), line_.size(), 1, stdout) == 1);
  }

  void Finish() { Check(std::fflush(stdout) == 0); }

 private:
  static bool NeedsQuotes(char c) { return c == ',' || c == '"' || c == '\n' || c == '\r'; }

  static void Check(bool written) {
    if (written) return;
    if (errno == EPIPE) throw OutputClosed();
    throw std::runtime_error("cannot write the output");
  }

  void AppendCell(const std::string& cell) {
    if (std::none_of(cell.begin(), cell.end(), NeedsQuotes)) {
      line_ += cell;
      return;
    }
    line_ += '"';
    for (const char c : cell) line_.append(c == '"' ? 2 : 1, c);
    line_ += '"';
  }

  bool for_terminal_;
  std::string line_;
};

}  // namespace dictread
