#pragma once
// What the benchmarks share: running a peer program.
#include <cstdio>
#include <string>

namespace bench {

/// The standard output of a shell command (a peer's timing line).
inline std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

}  // namespace bench
