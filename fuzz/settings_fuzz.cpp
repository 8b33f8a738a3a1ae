// The settings database opened from any bytes: it reads, or is moved aside and made again;
// either way it is stored (nothing holds it here and the disk has room) and a value set is
// read back in the next session.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::Log::SetCapture([](platform::LogLevel, std::string_view) {}, false), true);
  (void)quiet;
  static const std::filesystem::path folder = [] {
    auto dir = std::filesystem::temp_directory_path() / ("huefill-settings-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  const auto file = folder / platform::Settings::FILE_NAME;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  {
    platform::Settings settings(file);
    settings.GetInt("Music", 1);
    settings.GetString("PlayerData");
    settings.HasKey("RateTime");
    if (!settings.IsStored()) std::abort();
    settings.SetInt("Effects", 7);
    if (settings.GetInt("Effects") != 7) std::abort();
    settings.SetString("LastModifiedFile", "fuzz");
    settings.DeleteKey("Music");
  }
  platform::Settings again(file);
  if (!again.IsStored() || again.GetString("LastModifiedFile") != "fuzz") std::abort();
  return 0;
}
