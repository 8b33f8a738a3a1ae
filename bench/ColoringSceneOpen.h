#pragma once
// The colouring scene opened as the game opens it, for the benchmarks that time it.
#include <filesystem>
#include <memory>
#include <string>

#include "coloring_ui/ColoringSceneBuilder.h"
#include "core/HDWallpaper.h"
#include "engine/ColoringStandIn.h"
#include "platform/core/Core.h"
#include "platform/io/DataFolder.h"

namespace bench {

/// Notices the end of the import (the loading cover would go then).
class ImportDone : public platform::Component, public ColoringScreenPort {
 public:
  bool done = false;
  void RemoveOverlay() override { done = true; }
};

/// An artwork in the colouring scene of the running engine, with a fresh data folder.
struct ColoringSceneOpen {
  HDWallpaper artwork;
  ImportDone* watch = nullptr;
  std::shared_ptr<ColoringStandIn> host = std::make_shared<ColoringStandIn>();

  /// Empties `dataDir` and makes it the data folder (before the engine starts).
  static void UseFreshDataFolder(const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    platform::DataFolder::SetOverride(dataDir);
  }
  /// Asks the running engine for the scene; the import runs in the frames that follow,
  /// until `watch->done`.
  void Load(const std::string& id, const std::string& svg) {
    // As the game's real-time loop runs: no frame waits for work beside it.
    platform::BackgroundWork::SetLockstep(false);
    artwork.id = id;
    artwork.svgData = svg;
    watch = platform::GameObject::CreateHidden("ImportDone")->AddComponent<ImportDone>();
    host->artwork = &artwork;
    host->screen = watch;
    RegisterColoringScene(host);
    platform::SceneManager::LoadScene("Coloring");
  }
};

}  // namespace bench
