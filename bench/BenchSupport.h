#pragma once
// What the benchmarks share: running a peer program, and timing ours against a peer.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Ours and the peer timed in rounds, back to back (the order swapped every round), so that the
// machine's load falls on both alike: the medians of each side and of the per-round ratios.
struct Paired {
  double ours = 0, peer = -1, ratio = 0;
};
inline Paired PairedRounds(int rounds, const std::function<double()>& ours, const std::function<double()>& peer) {
  std::vector<double> a, b, ratios;
  for (int r = 0; r < rounds; ++r) {
    double x = 0, y = 0;
    if (r % 2) y = peer(), x = ours();
    else x = ours(), y = peer();
    if (y <= 0) return {Median({x}), -1, 0};
    a.push_back(x), b.push_back(y), ratios.push_back(x / y);
  }
  return {Median(a), Median(b), Median(ratios)};
}

}  // namespace bench
