#pragma once
// Runs a program as a child process under a time and memory budget, as a player's machine
// would feel it: CPU time and peak resident memory are measured by the harness, the child is
// killed at a wall-clock limit, and a breach is reported as the input's failure.
#include <cstddef>
#include <string>
#include <vector>

namespace reliability {

struct Budget {
  double cpuSeconds = 2;    ///< user + system time of the child
  double wallSeconds = 10;  ///< killed after this long, whatever it was doing (a loaded machine needs slack)
  size_t megabytes = 512;   ///< peak resident memory
};

struct RunResult {
  int exitCode = -1;  ///< -1 when killed by a signal
  int signal = 0;     ///< the signal that ended the child, 0 when it exited
  double cpuSeconds = 0, wallSeconds = 0;
  size_t peakMegabytes = 0;
  bool overTime = false, overMemory = false;
  std::string output;  ///< standard output and error together
  bool WithinBudget() const { return !overTime && !overMemory; }
  /// One line with the figures, for failure messages.
  std::string Describe() const;
};

/// Runs `argv` (argv[0] a path) with `stdinText` as its input. The child gets its own process
/// group (killed as a whole), no core files, and an address-space limit of twice the memory
/// budget as a backstop.
RunResult RunBounded(const std::vector<std::string>& argv, const Budget& budget, const std::string& stdinText = "");

/// Starts `argv` with its output discarded, waits `delaySeconds`, then sends SIGKILL to the
/// child's process group unless it ended before. Returns the child's wait status.
int RunAndKill(const std::vector<std::string>& argv, double delaySeconds, const std::string& stdinText = "");

/// Starts `argv` with its output discarded, sends `signal` after `delaySeconds` and returns how
/// long the child took from the signal to its end; negative when it ended before the signal.
/// A child still there after `killAfter` seconds is killed (and the time returned is that).
double SecondsToEndAfterSignal(const std::vector<std::string>& argv, double delaySeconds, int signal,
                               double killAfter = 10);

/// The release build's programs, next to the huefill-tool that $HUEFILL_TOOL names; empty when
/// that is not set or the file is missing. Budgets are measured on optimised builds.
std::string ReleaseProgram(const std::string& relative);

}  // namespace reliability
