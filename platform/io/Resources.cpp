/*
 * Maps relative resource names to files under one root folder and reads or lists them. Reading,
 * listing and existence checks go through Resolve, which first tests the text of the path and then
 * where it leads once links are followed. The root is shared under a mutex; while none is set, it
 * is worked out again from the executable's place on each call.
 */
#include "platform/io/Resources.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/io/ReadFile.h"

namespace platform {
namespace {
std::mutex rootMutex;
std::filesystem::path rootFolder;

// "resources/" beside the executable, else one folder up (the build tree keeps the binary
// in app/ and the generated library beside app/).
std::filesystem::path BesideExecutable() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto dir = ec ? std::filesystem::current_path(ec) : exe.parent_path();
  // The parent is chosen only when it has the folder and the executable's own does not; with
  // neither, the path beside the executable is returned all the same.
  if (!std::filesystem::is_directory(dir / "resources", ec) &&
      std::filesystem::is_directory(dir.parent_path() / "resources", ec))
    return dir.parent_path() / "resources";
  return dir / "resources";
}

bool IsSafePath(std::string_view path) {
  if (path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
  if (!path.empty() && path.front() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    // Whole parts are compared: "a/../b" is refused, while "a..b" passes.
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

template <class Bytes>
std::optional<Bytes> ReadAll(std::string_view path) {
  const auto file = Resources::Resolve(path);
  if (!file) return std::nullopt;
  std::optional<Bytes> bytes;
  if constexpr (std::is_same_v<Bytes, std::string>) bytes = ReadFile(*file);
  else bytes = ReadFileBytes(*file);
  if (!bytes) Log::Warning("Could not find resource " + std::string(path));
  return bytes;
}
}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
  std::lock_guard lock(rootMutex);
  rootFolder = root;
}

std::filesystem::path Resources::Root() {
  std::lock_guard lock(rootMutex);
  return rootFolder.empty() ? BesideExecutable() : rootFolder;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) {
  // One copy of the root serves both the join and the check, even if SetRoot runs meanwhile.
  const std::filesystem::path root = Root();
  // A path of thousands of characters is shown by its start only.
  const std::string shown = path.size() > 80 ? std::string(path.substr(0, 80)) + "..." : std::string(path);
  if (IsSafePath(path)) {
    const std::filesystem::path file = path.empty() ? root : root / std::string(path);
    // A link inside the folder must not lead outside it either.
    std::error_code ec;
    // Follows links yet accepts missing files, so absence is left for the reader to report.
    const auto realRoot = std::filesystem::weakly_canonical(root, ec);
    // Skipped after a failure: a second call would overwrite the first error.
    const auto realFile = ec ? realRoot : std::filesystem::weakly_canonical(file, ec);
    if (ec) {
      Log::Error("Could not look up the resource \"" + shown + "\": " + ec.message());
      return std::nullopt;
    }
    // Compares path parts, not characters: with root /x/resources, a file in /x/resources2 differs
    // in the last root part and is refused.
    const auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
    if (rootEnd == realRoot.end()) return file;
  }
  Log::Error("Refused resource path \"" + shown + "\": it leads outside the resources");
  return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
  const auto file = Resolve(path);
  std::error_code ec;
  return file && std::filesystem::exists(*file, ec);
}

std::optional<std::string> Resources::ReadText(std::string_view path) { return ReadAll<std::string>(path); }

std::optional<std::vector<uint8_t>> Resources::ReadBytes(std::string_view path) {
  return ReadAll<std::vector<uint8_t>>(path);
}

std::vector<std::string> Resources::List(std::string_view folder) {
  std::vector<std::string> names;
  const auto dir = Resolve(folder);
  if (!dir) return names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  // Names gathered before an error are still returned.
  if (ec) Log::Warning("Could not list resource folder " + std::string(folder) + ": " + ec.message());
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
