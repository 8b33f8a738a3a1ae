/*
 * Keeps each artwork as one SVG file named after its id, with no index beside them: the folder's
 * contents are the list. Has, Read and Remove reach a file through PathOf, which refuses unsafe
 * ids, while Save takes a finished path and so can run on a worker thread. The file system calls
 * report through error codes instead of exceptions, so a missing folder or file ends as an empty
 * or false result.
 */
#include "library/OwnPictures.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/io/IO.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
constexpr std::string_view EXTENSION = ".svg";

}  // namespace

std::optional<fs::path> OwnPictures::PathOf(std::string_view id) {
  if (!DataFolder::IsSafeFileName(id)) {
    Log::Warning("OwnPictures: refused the id \"" + std::string(id) + "\"");
    return std::nullopt;
  }
  return Folder() / (std::string(id) + std::string(EXTENSION));
}

fs::path OwnPictures::Folder() { return DataFolder::Path() / FOLDER; }

std::vector<std::string> OwnPictures::List() {
  struct Entry {
    std::string id;
    fs::file_time_type written;
  };
  std::vector<Entry> entries;
  std::error_code error;
  // A folder that does not exist yet sets the error at once, so the loop is skipped and the list
  // is empty.
  for (fs::directory_iterator it(Folder(), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.ends_with(EXTENSION) || AtomicFile::IsTemporaryName(name) || !it->is_regular_file(error)) continue;
    std::error_code timeError;
    // For "cat.svg", 7 - 4 characters leave the id "cat". A time that cannot be read becomes the
    // minimum file time, which sorts last.
    entries.push_back({name.substr(0, name.size() - EXTENSION.size()), fs::last_write_time(it->path(), timeError)});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.written != b.written ? a.written > b.written : a.id < b.id;
  });
  std::vector<std::string> ids;
  ids.reserve(entries.size());
  for (Entry& e : entries) ids.push_back(std::move(e.id));
  return ids;
}

bool OwnPictures::Has(std::string_view id) {
  const auto path = PathOf(id);
  std::error_code error;
  return path && fs::is_regular_file(*path, error);
}

std::optional<std::string> OwnPictures::Read(std::string_view id) {
  const auto path = PathOf(id);
  if (!path) return std::nullopt;
  std::optional<std::string> text = ReadFile(*path);
  if (!text) Log::Error("OwnPictures: cannot read " + path->filename().string());
  return text;
}

bool OwnPictures::Save(const fs::path& file, std::string_view svg) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  // The return value would not do here: create_directories also returns false when the folder
  // already exists.
  if (error) {
    Log::Error("OwnPictures: cannot make the folder " + std::string(FOLDER) + ": " + error.message());
    return false;
  }
  return AtomicFile::Write(file, svg);
}

bool OwnPictures::Remove(std::string_view id) {
  const auto path = PathOf(id);
  std::error_code error;
  return path && fs::remove(*path, error);
}

void OwnPictures::RemoveStaleTemporaries() {
  std::error_code error;
  if (fs::is_directory(Folder(), error)) AtomicFile::RemoveStaleTemporaries(Folder(), std::chrono::minutes(1));
}
