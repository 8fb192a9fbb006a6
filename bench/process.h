#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dictdriver::bench {

struct ProcessReport {
  int64_t lines = 0;  // of its output
  double peak_mebibytes = 0;
};

// Runs a program to its end, reading and dropping its output. Throws std::runtime_error when it fails.
ProcessReport RunProcess(std::vector<std::string> command);

}  // namespace dictdriver::bench
