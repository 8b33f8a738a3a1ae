#include "app/CompiledDrawingCache.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/io/IO.h"

using namespace platform;

namespace app {
namespace {

// First line of an entry: the tag, the drawing's hash and length, then "same" (the drawing
// plays as it is and the entry holds nothing more) or the hash and length of the artwork text
// that follows the line. A changed tag makes every older entry a miss.
constexpr std::string_view TAG = "huefill-compiled-drawing-1";

std::string Hex(uint64_t value) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

std::string Fingerprint(uint64_t hash, std::string_view text) { return Hex(hash) + " " + std::to_string(text.size()); }

std::string Fingerprint(std::string_view text) { return Fingerprint(CompiledDrawingCache::Hash(text), text); }

// The entry's name by the drawing's hash (each look-up hashes the drawing once).
std::filesystem::path EntryPathOf(uint64_t hash, bool special) {
  return DataFolder::Path() / ("compiled-" + Hex(hash) + (special ? "_special" : "") + ".svg");
}

}  // namespace

uint64_t CompiledDrawingCache::Hash(std::string_view text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::filesystem::path CompiledDrawingCache::EntryPath(std::string_view drawing, bool special) {
  return EntryPathOf(Hash(drawing), special);
}

std::optional<std::string> CompiledDrawingCache::Find(std::string_view drawing, bool special) {
  const uint64_t hash = Hash(drawing);
  const std::filesystem::path path = EntryPathOf(hash, special);
  std::error_code error;
  const auto type = std::filesystem::symlink_status(path, error).type();
  if (type == std::filesystem::file_type::not_found) return std::nullopt;
  auto ignored = [&](const std::string& why, const char* then = "compiling it again") {
    Log::Warning("Ignored the compiled drawing " + path.filename().string() + ": " + why + "; " + then);
    return std::nullopt;
  };
  if (type != std::filesystem::file_type::regular)
    return ignored("it is not a regular file", "compiling it on every open and leaving it as it is");
  std::optional<std::string> entry = ReadFile(path);
  if (!entry) return ignored("it cannot be read");
  const size_t lineEnd = entry->find('\n');
  if (lineEnd == std::string::npos) return ignored("it is damaged");
  const std::string_view line = std::string_view(*entry).substr(0, lineEnd);
  const std::string head = std::string(TAG) + " " + Fingerprint(hash, drawing) + " ";
  if (!line.starts_with(head)) return ignored("it was made by another version or from another drawing");
  const std::string_view body = std::string_view(*entry).substr(lineEnd + 1);
  const std::string_view kind = line.substr(head.size());
  if (kind == "same" && body.empty()) return std::string(drawing);
  if (kind != Fingerprint(body)) return ignored("it is damaged");
  return std::string(body);
}

bool CompiledDrawingCache::Store(std::string_view drawing, bool special, std::string_view artwork) {
  const uint64_t hash = Hash(drawing);
  const std::filesystem::path path = EntryPathOf(hash, special);
  std::error_code error;
  const auto type = std::filesystem::symlink_status(path, error).type();
  // Find has said why such an entry is not used; it is never written through or replaced.
  if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) return false;
  const bool same = artwork == drawing;
  std::string entry = std::string(TAG) + " " + Fingerprint(hash, drawing) + " " +
                      (same ? "same" : Fingerprint(artwork)) + "\n";
  if (!same) entry += artwork;
  // A cache entry need not wait for the disk: one a crash empties or cuts is found damaged by
  // Find and made again.
  return AtomicFile::Write(path, entry, AtomicFile::Sync::Unsynced);
}

}  // namespace app
