#include "platform/io/ReadFile.h"

#include <fstream>
#include <iterator>

namespace platform {

namespace {
template <class Bytes>
std::optional<Bytes> ReadAll(const std::filesystem::path& path) {
  std::error_code error;
  // An ifstream opens a folder without complaint and then reads nothing.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) { return ReadAll<std::string>(path); }

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  return ReadAll<std::vector<uint8_t>>(path);
}

}  // namespace platform
