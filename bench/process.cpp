/*
 * Runs a child program with its standard output on a pipe, counting lines and sampling its peak
 * memory as the output arrives. RunProcess owns the pipe and the wait, and Spawn only starts the
 * child. Sampling has to happen during the reads, because the figures are gone from /proc once the
 * child has exited.
 */
#include "bench/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace dictdriver::bench {
namespace {

constexpr int64_t kBytesBetweenSamples = 256 * 1024;

// The peak that wait4 reports would include this process's own memory, which the child had before its exec.
double PeakMebibytes(pid_t process) {
  // Yields 0 when the file cannot be read or lacks the line; the caller's maximum then keeps the
  // earlier samples.
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  double kibibytes = 0;
  for (std::string word; status >> word;) {
    if (word == "VmHWM:") status >> kibibytes;
  }
  return kibibytes / 1024;
}

pid_t Spawn(std::vector<std::string>& command, int output) {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  // These point into the caller's strings, which must stay unchanged until the spawn returns.
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  pid_t process = 0;
  const int error = posix_spawnp(&process, arguments.front(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + command.front());
  return process;
}

}  // namespace

ProcessReport RunProcess(std::vector<std::string> command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t process = Spawn(command, ends[1]);
  // If this copy of the write end stayed open, read would never report the end of the output.
  close(ends[1]);

  ProcessReport report;
  char buffer[64 * 1024];
  int64_t until_sample = 0;
  for (ssize_t count = 0; (count = read(ends[0], buffer, sizeof buffer)) > 0; until_sample -= count) {
    report.lines += std::count(buffer, buffer + count, '\n');
    // The first read is sampled at once; with full 64 KiB reads the next sample falls on the
    // fifth.
    if (until_sample > 0) continue;
    report.peak_mebibytes = std::max(report.peak_mebibytes, PeakMebibytes(process));
    until_sample = kBytesBetweenSamples;
  }
  close(ends[0]);

  int status = 0;
  // A nonzero status covers both a failing exit code and death by a signal.
  if (waitpid(process, &status, 0) != process || status != 0)
    throw std::runtime_error(command.front() + " failed");
  return report;
}

}  // namespace dictdriver::bench
