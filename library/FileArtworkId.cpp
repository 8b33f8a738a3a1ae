#include "library/FileArtworkId.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace {
// Longest stem kept: the id must stay a file name with room for "_freestyle.kov".
constexpr size_t MAX_ID_STEM = 64;
}  // namespace

std::string FileArtworkId(std::string_view stem, std::string_view contents) {
  std::string id;
  for (char c : stem.substr(0, MAX_ID_STEM))
    id += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
  if (id.empty()) id = "artwork";
  uint64_t hash = 1469598103934665603ull;  // FNV-1a: stable across builds and machines
  for (unsigned char c : contents) hash = (hash ^ c) * 1099511628211ull;
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash ^ (hash >> 32)));
  return id + FILE_ID_MARK + digits;
}
