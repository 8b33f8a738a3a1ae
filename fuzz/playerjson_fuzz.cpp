// The game's own JSON inputs: the stored player data and the swatch palettes file. Any
// text gives a record or nothing; a player record read is written and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "coloring_ui/PlayerData.h"
#include "coloring_ui/RootObject.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Lines are dropped, not kept: a capture would grow with every run.
  static const bool quiet = (platform::Log::SetCapture([](platform::LogLevel, std::string_view) {}, false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RootObject::Parse(text);
  const auto record = PlayerData::FromJson(text);
  if (!record) return 0;
  const auto again = PlayerData::FromJson(record->ToJson());
  if (!again || again->Hint != record->Hint || again->interstitialAdCounter != record->interstitialAdCounter)
    std::abort();
  return 0;
}
