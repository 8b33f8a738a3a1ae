#pragma once
// What the benchmarks share: running a peer program, the resvg-js peer's timings, and timing
// ours against a peer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

/// Whether resvg-js, the peer renderer, is installed beside the benchmarks (bench/vector/run.sh
/// installs it).
inline bool HaveResvg(const std::filesystem::path& benchDir) {
  return std::filesystem::exists(benchDir / "node_modules/@resvg/resvg-js");
}

/// resvg-js's best time in ms over `rounds` in one of resvg_time.mjs's modes ("render",
/// "thumbnail") on `file`; -1 without the peer or without its timing line.
inline double ResvgMs(const std::filesystem::path& benchDir, const std::string& mode, int rounds,
                      const std::filesystem::path& file) {
  if (!HaveResvg(benchDir)) return -1;
  const std::string out = Run("cd '" + benchDir.string() + "' && node resvg_time.mjs " + mode + " " +
                              std::to_string(rounds) + " '" + std::filesystem::absolute(file).string() + "'");
  const std::string label = "resvg_" + mode + "_ms ";
  const size_t at = out.find(label);
  return at == std::string::npos ? -1 : std::atof(out.c_str() + at + label.size());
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
