// A photo to an artwork: huefill-tool's `artwork from-image` road (read, trace, compile) on a
// generated 12-megapixel photo (4000 x 3000 JPEG) at medium detail, or on the pictures given.
// Each run is a child process, so its peak memory is its own: wall time (best of 3), CPU
// time, peak resident memory, and the time at each progress report of the best run.
// Goal: at most 5 s and 1 GB. Run: build/bench/bench/bench_from_image [picture...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imagetrace/ImageTrace.h"
#include "platform/core/Log.h"
#include "platform/io/ReadFile.h"
#include "tests/support/PictureFixtures.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measure {
  double wallS = 0, cpuS = 0, peakMiB = 0;
  int regions = 0;
  bool ok = false;
};

// The child reads the file, builds the artwork and writes its region count and the progress
// times down the pipe.
Measure RunOnce(const std::string& path, std::string& stages) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    platform::LogCapture quiet(false);
    const auto start = Clock::now();
    std::string report;
    const auto bytes = platform::ReadFile(path);
    if (!bytes) _exit(3);
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    report += "read " + std::to_string(elapsed()).substr(0, 5) + " s";
    const auto result = imagetrace::ArtworkFromPicture(
        std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), "photo", {}, [&](float done) {
          report += ", " + std::to_string(int(done * 100)) + "% at " + std::to_string(elapsed()).substr(0, 5) + " s";
          return true;
        });
    const std::string line = std::to_string(result.Ok() ? result.artwork.regions : -1) + " " + report + "\n";
    if (write(pipeFds[1], line.data(), line.size()) < 0) _exit(4);
    _exit(result.Ok() ? 0 : 5);
  }
  close(pipeFds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Measure m;
  m.wallS = std::chrono::duration<double>(Clock::now() - t0).count();
  m.cpuS = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  m.peakMiB = double(usage.ru_maxrss) / 1024;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  m.regions = std::atoi(out.c_str());
  stages = out.substr(out.find(' ') + 1);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> pictures(argv + 1, argv + argc);
  if (pictures.empty()) {
    const auto path = std::filesystem::temp_directory_path() / "huefill_bench_photo_12mp.jpg";
    {
      const std::vector<uint8_t> jpeg = fixtures::EncodeJpeg(fixtures::PhotoLike(4000, 3000, 2024), 90);
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }
    pictures.push_back(path.string());
  }
  int failed = 0;
  for (const std::string& path : pictures) {
    Measure best;
    double worstPeak = 0;
    std::string bestStages;
    for (int i = 0; i < 3; ++i) {
      std::string stages;
      const Measure m = RunOnce(path, stages);
      if (!m.ok) {
        std::printf("%s: failed\n", path.c_str());
        ++failed;
        break;
      }
      worstPeak = std::max(worstPeak, m.peakMiB);
      if (!best.ok || m.wallS < best.wallS) best = m, bestStages = stages;
    }
    if (!best.ok) continue;
    std::printf("%s: %d regions, wall %.2f s (best of 3), cpu %.2f s, peak memory %.0f MiB (goal 5 s, 1024 MiB)\n  %s",
                path.c_str(), best.regions, best.wallS, best.cpuS, worstPeak, bestStages.c_str());
  }
  return failed ? 1 : 0;
}
