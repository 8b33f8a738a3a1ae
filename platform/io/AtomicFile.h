#pragma once
// Replacing a file so that a crash or a failed write never leaves it half written.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

/// The steps of an atomic write at which a test can make it fail.
enum class AtomicWriteStep { Create, Write, Fsync, Rename };

class AtomicFile {
 public:
  /// Whether a write waits until its file is on the disk. An unsynced write is still atomic to
  /// every reader, but a crash of the machine soon after may leave the file empty or the old one:
  /// only for files that can be made again and whose reader tells a damaged one.
  enum class Sync { Durable, Unsynced };

  /// Writes `bytes` to a temporary file in the target's folder, flushes and syncs it (unless
  /// `sync` is Unsynced), renames it over `target` and syncs the folder. Returns false after logging one line when any
  /// step fails; the old file then stays byte-identical and no temporary file is left. An existing target's permission
  /// bits are kept, with read and write for the owner added. A target that exists and is not a regular file (a symbolic
  /// link, a device, a FIFO, a folder) is refused and left as it is.
  static bool Write(const std::filesystem::path& target, std::string_view bytes, Sync sync = Sync::Durable);

  /// Whether `name` is the name of one of Write's temporary files.
  static bool IsTemporaryName(std::string_view name);

  /// Deletes Write's temporary files in `folder` (not below it) last changed more than
  /// `minimumAge` ago: leftovers of a process killed mid-write. Logs one line when it deletes
  /// any; returns how many it deleted.
  static int RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minimumAge);

  /// Test hook: every later Write fails at `step` (nothing: no injected failure).
  static void InjectFailure(std::optional<AtomicWriteStep> step);
};

/// Injects a failure for the lifetime of the guard (tests).
class ScopedAtomicWriteFailure {
 public:
  explicit ScopedAtomicWriteFailure(AtomicWriteStep step) { AtomicFile::InjectFailure(step); }
  ~ScopedAtomicWriteFailure() { AtomicFile::InjectFailure(std::nullopt); }
  ScopedAtomicWriteFailure(const ScopedAtomicWriteFailure&) = delete;
  ScopedAtomicWriteFailure& operator=(const ScopedAtomicWriteFailure&) = delete;
};

}  // namespace platform
