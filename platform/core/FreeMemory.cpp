#include "platform/core/FreeMemory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#endif

namespace platform {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

#if defined(__linux__)
namespace {

struct Mapping {
  uintptr_t start = 0, end = 0;
  bool candidate = false;  // read-only, private, backed by a file
  size_t resident = 0, written = 0;
};

// The number after "Key:" in an smaps line, in bytes.
size_t KiBField(const std::string& line, size_t keyLength) {
  return static_cast<size_t>(std::strtoull(line.c_str() + keyLength, nullptr, 10)) * 1024;
}

std::vector<Mapping> ReadOnlyFileMappings() {
  std::vector<Mapping> out;
  std::ifstream in("/proc/self/smaps");
  std::string line;
  Mapping current;
  auto flush = [&] {
    if (current.candidate && current.resident > 0 && current.written == 0) out.push_back(current);
  };
  while (std::getline(in, line)) {
    // A mapping's header: "start-end perms offset dev inode [path]".
    const size_t dash = line.find('-'), space = line.find(' ');
    if (dash != std::string::npos && space != std::string::npos && dash < space && line.find(':') > space) {
      flush();
      current = Mapping{};
      current.start = static_cast<uintptr_t>(std::strtoull(line.c_str(), nullptr, 16));
      current.end = static_cast<uintptr_t>(std::strtoull(line.c_str() + dash + 1, nullptr, 16));
      const std::string perms = line.substr(space + 1, 4);
      // Only real files: no anonymous memory, where a JIT's code lives, and no [vdso].
      const size_t path = line.find(" /");
      current.candidate = perms.size() == 4 && perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p' &&
                          path != std::string::npos && line.find("(deleted)") == std::string::npos;
      continue;
    }
    if (line.rfind("Rss:", 0) == 0) current.resident = KiBField(line, 4);
    // Written pages are anonymous or dirty: dropping them would lose what was written.
    else if (line.rfind("Private_Dirty:", 0) == 0 || line.rfind("Shared_Dirty:", 0) == 0 ||
             line.rfind("Anonymous:", 0) == 0 || line.rfind("Swap:", 0) == 0)
      current.written += KiBField(line, line.find(':') + 1);
  }
  flush();
  return out;
}

}  // namespace

size_t ReleaseCleanCodePages() {
  size_t released = 0;
  for (const Mapping& m : ReadOnlyFileMappings())
    if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0) released += m.resident;
  return released;
}
#else
size_t ReleaseCleanCodePages() { return 0; }
#endif

}  // namespace platform
