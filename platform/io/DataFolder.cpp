/*
 * Finds the folder for the game's files and builds checked paths inside it. Resolve picks a
 * location from the override or the environment, Path creates it and remembers the answer, and
 * FilePath joins a name to it once the name has passed the check. The override and the remembered
 * folder are shared under one mutex. A changed environment goes unnoticed by Path until
 * SetOverride clears what it remembers.
 */
#include "platform/io/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {
std::mutex folderMutex;
std::filesystem::path overrideFolder;
std::optional<std::filesystem::path> resolvedFolder;

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  std::lock_guard lock(folderMutex);
  overrideFolder = folder;
  // Without this, Path would keep returning the folder found before the override.
  resolvedFolder.reset();
}

std::filesystem::path DataFolder::Resolve() {
  {
    std::lock_guard lock(folderMutex);
    if (!overrideFolder.empty()) return overrideFolder;
  }
  if (auto dir = FromEnvironment("HUEFILL_DATA_DIR"); !dir.empty()) return dir;
  if (auto dir = FromEnvironment("XDG_DATA_HOME"); !dir.empty()) return dir / "huefill";
  if (auto home = FromEnvironment("HOME"); !home.empty()) return home / ".local" / "share" / "huefill";
  // No home at all (a bare service account): fall back to the working directory.
  return std::filesystem::path(".huefill");
}

std::filesystem::path DataFolder::Path() {
  {
    // The lock is given up before Resolve, which takes the same non-recursive mutex; holding it
    // across the call would deadlock.
    std::lock_guard lock(folderMutex);
    if (resolvedFolder) return *resolvedFolder;
  }
  std::filesystem::path folder = Resolve();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("Could not create the data folder " + folder.string() + ": " + ec.message());
  std::lock_guard lock(folderMutex);
  // Remembered even when creation failed, so later calls return early and do not log again.
  resolvedFolder = folder;
  return folder;
}

bool DataFolder::CheckUsable(std::string& reason) {
  const std::filesystem::path folder = Resolve();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder)) {
    reason = std::filesystem::exists(folder) ? "it is not a folder" : "it cannot be made: " + ec.message();
    return false;
  }
  // Permission bits do not tell everything (read-only mounts, root): try to make a file.
  const std::filesystem::path probe = folder / (".probe-" + std::to_string(::getpid()));
  // O_EXCL makes the open fail if the name already exists, so the probe never deletes a file that
  // was there before.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    reason = std::string("no file can be made in it: ") + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  Path();
  return true;
}

bool DataFolder::IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> DataFolder::FilePath(std::string_view name) {
  if (!IsSafeFileName(name)) {
    std::string shown;
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    Log::Error("Refused file name \"" + shown + "\": it could leave the data folder");
    return std::nullopt;
  }
  return Path() / std::string(name);
}

}  // namespace platform
