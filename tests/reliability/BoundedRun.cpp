/*
 * Starts child programs in process groups of their own, polls until they end or a deadline passes,
 * and turns their end into a status, a time or a full set of figures. Each runner puts the child's
 * input in a temporary file, starts it through Spawn, reaps it, and only then removes the file.
 * RunBounded alone sets limits and collects output; the other two pass zero limits and an empty
 * output path, which Spawn takes as no limit and /dev/null.
 */
#include "tests/reliability/BoundedRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace reliability {
namespace {

using Clock = std::chrono::steady_clock;

// A file the child reads as its standard input or writes its output to.
std::string TempFile(const std::string& contents) {
  // Must be a writable array, since mkstemp replaces the X's in place and the result is the name
  // returned.
  char name[] = "/tmp/huefill-bounded-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd >= 0) {
    if (!contents.empty() && ::write(fd, contents.data(), contents.size()) < 0) std::perror("write");
    ::close(fd);
  }
  return name;
}

// VmRSS is given in kB, so 2047 kB rounds down to 1 MB. A process that is gone, or has ended and
// is not yet reaped, has no such line and yields 0.
size_t ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtoull(line.c_str() + 6, nullptr, 10) / 1024;
  return 0;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::string& in, const std::string& out, size_t megabytes,
            double cpuSeconds) {
  // Everything the child needs is made before the fork: between the address-space limit and
  // the exec the child must not allocate, since a sanitizer's allocator in this process maps
  // fresh memory far beyond any limit a budget sets.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid > 0) ::setpgid(pid, pid);  // set on both sides, so a kill right after the fork finds the group
  // The parent leaves here with the child's pid, or with -1 when the fork failed; everything below
  // runs in the child.
  if (pid != 0) return pid;
  ::setpgid(0, 0);
  const int input = ::open(in.c_str(), O_RDONLY);
  // There is no O_CREAT, so an output file has to exist before the spawn; TempFile has made it.
  const int output = out.empty() ? ::open("/dev/null", O_WRONLY) : ::open(out.c_str(), O_WRONLY | O_TRUNC);
  // _exit skips the exit handlers and stdio buffers copied from the parent, which would otherwise
  // run or be flushed twice.
  if (input < 0 || output < 0) ::_exit(127);
  ::dup2(input, 0), ::dup2(output, 1), ::dup2(output, 2);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  if (megabytes > 0) {
    // A budget of 64 MB gives a limit of 128 MB. Address space counts mappings that were never
    // touched, so it needs more room than resident memory.
    const rlim_t bytes = rlim_t(megabytes) * 2 * 1024 * 1024;
    const rlimit space{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &space);
  }
  if (cpuSeconds > 0) {
    // A budget of 1.5 s rounds up to 2 and gives a soft limit of 3 s, where SIGXCPU arrives, and a
    // hard limit of 4 s, where the kernel kills.
    const rlim_t seconds = rlim_t(std::ceil(cpuSeconds)) + 1;
    const rlimit cpu{seconds, seconds + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
  }
  ::execv(args[0], args.data());
  ::_exit(127);
}

}  // namespace

std::string RunResult::Describe() const {
  std::ostringstream line;
  line.precision(3);
  line << (signal ? "killed by signal " + std::to_string(signal) : "exit " + std::to_string(exitCode)) << ", cpu "
       << cpuSeconds << " s, wall " << wallSeconds << " s, peak " << peakMegabytes << " MB"
       << (overTime ? " (over the time budget)" : "") << (overMemory ? " (over the memory budget)" : "");
  return line.str();
}

RunResult RunBounded(const std::vector<std::string>& argv, const Budget& budget, const std::string& stdinText) {
  const std::string in = TempFile(stdinText), out = TempFile("");
  RunResult result;
  const auto start = Clock::now();
  const pid_t pid = Spawn(argv, in, out, budget.megabytes, budget.cpuSeconds);
  int status = 0;
  rusage usage{};
  while (true) {
    // Returns 0 while the child runs; usage is filled in only once the child is reaped.
    const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid || done < 0) break;
    result.peakMegabytes = std::max(result.peakMegabytes, ResidentMegabytes(pid));
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (result.peakMegabytes > budget.megabytes) result.overMemory = true;
    if (wall > budget.wallSeconds) result.overTime = true;
    if (result.overMemory || result.overTime) {
      ::kill(-pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  // Sampling every 5 ms can miss a short peak, so the kernel's own maximum, in kB on Linux, is
  // merged in.
  result.peakMegabytes = std::max(result.peakMegabytes, size_t(usage.ru_maxrss) / 1024);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  else result.exitCode = WEXITSTATUS(status);
  // CPU time is known only after the reaping, so this breach is judged here and not in the loop.
  if (result.cpuSeconds > budget.cpuSeconds || result.signal == SIGXCPU) result.overTime = true;
  if (result.peakMegabytes > budget.megabytes) result.overMemory = true;
  std::ifstream text(out);
  result.output.assign(std::istreambuf_iterator<char>(text), {});
  std::filesystem::remove(in), std::filesystem::remove(out);
  return result;
}

int RunAndKill(const std::vector<std::string>& argv, double delaySeconds, const std::string& stdinText) {
  const std::string in = TempFile(stdinText);
  const pid_t pid = Spawn(argv, in, "", 0, 0);
  const auto until = Clock::now() + std::chrono::duration<double>(delaySeconds);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() >= until) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    // The short poll keeps the kill close to the requested delay.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::filesystem::remove(in);
  return status;
}

double SecondsToEndAfterSignal(const std::vector<std::string>& argv, double delaySeconds, int signal,
                               double killAfter) {
  const std::string in = TempFile("");
  const pid_t pid = Spawn(argv, in, "", 0, 0);
  const auto start = Clock::now();
  int status = 0;
  // Reaps the child when it returns true, so it must not be called again after that: waitpid would
  // then fail and the answer would stay false.
  auto ended = [&] { return ::waitpid(pid, &status, WNOHANG) == pid; };
  double result = -1;
  while (!ended()) {
    if (Clock::now() - start < std::chrono::duration<double>(delaySeconds)) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      continue;
    }
    const auto sent = Clock::now();
    ::kill(pid, signal);
    while (!ended()) {
      if (Clock::now() - sent > std::chrono::duration<double>(killAfter)) {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    result = std::chrono::duration<double>(Clock::now() - sent).count();
    // Leaves without testing ended() again, as the child is already reaped on both paths.
    break;
  }
  std::filesystem::remove(in);
  return result;
}

std::string ReleaseProgram(const std::string& relative) {
  const char* tool = std::getenv("HUEFILL_TOOL");
  if (!tool || !*tool) return {};
  // With the tool at /r/tools/huefill-tool, "app/huefill" becomes /r/app/huefill.
  const auto path = std::filesystem::path(tool).parent_path().parent_path() / relative;
  return std::filesystem::exists(path) ? path.string() : std::string();
}

}  // namespace reliability
