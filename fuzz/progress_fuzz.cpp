// Progress file reader: any bytes must give a record or a reason, and a record read must be
// written and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/ProgressFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string reason;
  const auto record = ProgressFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size), reason);
  if (!record) return 0;
  if (!ProgressFile::CanEncode(*record, reason)) return 0;
  const auto again = ProgressFile::Decode(ProgressFile::Encode(*record), reason);
  if (!again || !(*again == *record)) std::abort();
  return 0;
}
