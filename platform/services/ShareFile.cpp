// The file half of the share sheet: one picture by path.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/ShareSheet.h"

// POSIX leaves this declaration to the program; it hands our own environment on to the started
// process.
extern char** environ;

namespace platform {
namespace fs = std::filesystem;

namespace {
// While this is empty, sharing a file only records and logs it.
ShareSheet::FileHandler fileHandler;
std::vector<std::string> sharedFiles;

// Returns an empty path when neither the tool nor HOME gives a folder. The folder may not exist
// yet; the caller creates it.
fs::path PicturesFolder() {
  const char* home = std::getenv("HOME");
  // xdg-user-dir answers the folder the desktop calls pictures (localised names included),
  // or the home folder itself when none is set.
  if (FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
    char line[4096] = {};
    const bool read = fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    std::string answer = read ? line : "";
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // Only an absolute path other than the home folder counts as an answer.
    if (!answer.empty() && answer.front() == '/' && (!home || fs::path(answer) != fs::path(home))) return answer;
  }
  return home && *home ? fs::path(home) / "Pictures" : fs::path();
}

void OpenWithDesktop(const fs::path& file) {
  // The argument array needs writable characters, hence the local strings. No shell is involved,
  // so a path with spaces stays one argument.
  std::string program = "xdg-open";
  std::string path = file.string();
  char* argv[] = {program.data(), path.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("Share sheet: could not start xdg-open for " + path);
    return;
  }
  // Waiting on a detached thread collects the finished child, so it does not linger as a zombie,
  // without holding up the caller.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}
}  // namespace

std::string ShareSheet::ShareFile(const fs::path& file) {
  // Recorded before the handler runs, so the list also holds files whose sharing failed.
  sharedFiles.push_back(file.string());
  Log::Info("Share sheet: " + file.string());
  return fileHandler ? fileHandler(file) : file.string();
}

void ShareSheet::SetFileHandler(FileHandler handler) { fileHandler = std::move(handler); }

std::vector<std::string> ShareSheet::SharedFiles() { return sharedFiles; }

void ShareSheet::ClearSharedFiles() { sharedFiles.clear(); }

// Returns the path of the copy, or an empty string when none was made.
std::string ShareSheet::ShareFileWithDesktop(const fs::path& file) {
  const fs::path folder = PicturesFolder();
  std::error_code error;
  // create_directories also returns false for a folder that already exists, so the error code is
  // tested instead.
  if (folder.empty() || (fs::create_directories(folder, error), error)) {
    Log::Warning("Share sheet: no pictures folder to copy " + file.string() + " into");
    return {};
  }
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  // Shares within the same second get the plain stamp first, then "-1", "-2" and so on up to
  // "-999".
  for (int n = 0; n < 1000; ++n) {
    const fs::path target = folder / ("huefill-" + std::string(stamp) + (n ? "-" + std::to_string(n) : "") + ".png");
    // copy_file without options refuses an existing target, so no share replaces another.
    if (fs::copy_file(file, target, fs::copy_options::none, error)) {
      // A desktop program that fails to start is only logged; the copy exists and its path is
      // still returned.
      OpenWithDesktop(target);
      return target.string();
    }
    // Only a taken name is worth another try; other errors would come back for every name.
    if (error != std::errc::file_exists) break;
  }
  Log::Warning("Share sheet: could not copy " + file.string() + " into " + folder.string());
  return {};
}

}  // namespace platform
