// The artwork compiler on any text: a result or a refusal, never a crash or a library
// exception; what it writes follows the artwork conventions.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkCompiler.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::Log::SetCapture([](platform::LogLevel, std::string_view) {}, false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  artwork::CompileOptions options;
  options.id = "fuzz";
  const artwork::CompileResult result = artwork::CompileArtwork(text, options);
  if (!result.Ok()) return 0;
  if (result.svg.empty()) std::abort();
  artwork::CheckArtwork(result.svg, "fuzz", artwork::CheckRules::Library);
  artwork::CheckArtwork(text, "fuzz", artwork::CheckRules::Library);
  return 0;
}
