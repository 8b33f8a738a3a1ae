/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target, so
 * readers find either the old content or the new. A failure up to and including the rename unlinks
 * the temporary file and leaves the target as it was. A process that dies midway leaves its
 * temporary file behind; RemoveStaleTemporaries finds such files by name and age. An injected
 * failure takes the same error paths as a real one.
 */
#include "platform/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Holds the step as an integer, with -1 for none. It stays set over later writes until
// InjectFailure is called again.
std::atomic<int> injectedStep{-1};
// Keeps names apart when several threads of one process write at once.
std::atomic<unsigned> tempCounter{0};
// Temporary files are named ".<target name>.tmp-<process id>-<counter>".
constexpr std::string_view TEMP_MARK = ".tmp-";

bool Injected(AtomicWriteStep step) {
  if (injectedStep.load() != static_cast<int>(step)) return false;
  // Callers report errno, so the injected failure needs one as well.
  errno = EIO;
  return true;
}

bool Fail(const std::filesystem::path& target, const char* what, int error) {
  Log::Error("Could not write " + target.string() + ": " + what + " failed: " + std::strerror(error));
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  // An injected failure strikes after half of the data, as a disk filling up would.
  const bool inject = injectedStep.load() == static_cast<int>(AtomicWriteStep::Write);
  const size_t limit = inject ? bytes.size() / 2 : bytes.size();
  size_t done = 0;
  while (done < limit) {
    // write may take fewer bytes than asked, so the loop goes on from `done`.
    ssize_t n = ::write(fd, bytes.data() + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, and the caller's message would show a stale one.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return !Injected(AtomicWriteStep::Write);
}

void SyncFolder(const std::filesystem::path& folder) {
  // A target given as a bare file name has an empty parent path, which stands for the current
  // folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The new content is already in place; a folder that cannot be synced only weakens durability.
  if (::fsync(fd) != 0 && errno != EINVAL)
    Log::Warning("Could not sync the folder " + folder.string() + ": " + std::strerror(errno));
  ::close(fd);
}
}  // namespace

void AtomicFile::InjectFailure(std::optional<AtomicWriteStep> step) {
  injectedStep = step ? static_cast<int>(*step) : -1;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, Sync sync) {
  const std::filesystem::path folder = target.parent_path();
  struct stat old {};
  // lstat looks at a link itself rather than what it points to; the rename would replace the link
  // and leave its destination unchanged.
  const bool exists = ::lstat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    Log::Error("Could not write " + target.string() + ": it is " +
               (S_ISLNK(old.st_mode) ? "a symbolic link" : "not a regular file") + "; left it as it is");
    return false;
  }
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // The same folder keeps the rename within one file system in the ordinary case. For
    // "save.json", process 42 and counter 0 the name is ".save.json.tmp-42-0".
    temp = folder / ("." + target.filename().string() + std::string(TEMP_MARK) + std::to_string(::getpid()) + "-" +
                     std::to_string(tempCounter++));
    if (Injected(AtomicWriteStep::Create)) break;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try, with the next counter value; other errors
    // would come back.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail(target, "creating the temporary file", errno);

  auto abandon = [&](const char* what) {
    // Saved first, because close and unlink may change errno.
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(target, what, error);
  };
  // A file the owner cannot read back would lose every later session's data as well.
  if (exists) ::fchmod(fd, (old.st_mode & 07777) | S_IRUSR | S_IWUSR);
  if (!WriteAll(fd, bytes)) return abandon("writing");
  const bool durable = sync == Sync::Durable;
  // Has to come before the rename: otherwise a power loss could leave the target's name on data
  // that never reached the disk.
  if (durable && (Injected(AtomicWriteStep::Fsync) || ::fsync(fd) != 0)) return abandon("syncing");
  // close can still report a write error. The descriptor must not be closed a second time, so
  // `abandon` is not used here.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return Fail(target, "closing", error);
  }
  if (Injected(AtomicWriteStep::Rename) || ::rename(temp.c_str(), target.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return Fail(target, "renaming the temporary file", error);
  }
  if (durable) SyncFolder(folder);
  return true;
}

bool AtomicFile::IsTemporaryName(std::string_view name) {
  // The last mark counts, since the target's own name may contain one. In ".a.tmp-42-0" the mark
  // is at 2 and the tail "42-0" splits into two runs of digits; a mark below 2 would leave no
  // target name after the dot.
  const size_t mark = name.rfind(TEMP_MARK);
  if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return false;
  const std::string_view tail = name.substr(mark + TEMP_MARK.size());
  const size_t dash = tail.find('-');
  auto digits = [](std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash != std::string_view::npos && digits(tail.substr(0, dash)) && digits(tail.substr(dash + 1));
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minimumAge) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return 0;
  // With a minimumAge of 60 s, a file changed 30 s ago lies after the cutoff and stays.
  const auto cutoff = std::filesystem::file_time_type::clock::now() - minimumAge;
  int removed = 0;
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // Separate from `ec`, so trouble with one entry skips that entry and does not end the loop.
    std::error_code entryError;
    // Only regular files: a link or folder of that name is not ours to delete.
    if (!IsTemporaryName(it->path().filename().string()) || !it->is_regular_file(entryError) ||
        it->is_symlink(entryError))
      continue;
    const auto changed = std::filesystem::last_write_time(it->path(), entryError);
    if (entryError || changed > cutoff) continue;  // younger ones may belong to a running writer
    if (std::filesystem::remove(it->path(), entryError)) ++removed;
  }
  if (removed > 0)
    Log::Info("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
              " left by an interrupted write in " + folder.string());
  return removed;
}

}  // namespace platform
