#include "library/GalleryManager.h"

#include <fstream>
#include <sstream>

#include "engine/ColoringNeighbours.h"
#include "platform/io/IO.h"

using namespace platform;

void GalleryManager::Awake() {
  SingletonPersistent<GalleryManager>::Awake();
  if (IsDuplicate()) return;
  ColoringNeighbours::currentSVG = [] {
    GalleryManager* gallery = GalleryManager::StoredInstance();
    return gallery ? gallery->CurrentSVG : nullptr;
  };
  ColoringNeighbours::currentState = [] {
    GalleryManager* gallery = GalleryManager::StoredInstance();
    return gallery ? gallery->currentState : eState::Basic;
  };
  ColoringNeighbours::setCurrentSVGChanged = [] {
    if (GalleryManager* gallery = GalleryManager::StoredInstance()) gallery->CurrentSVGChanged = true;
  };
}

void GalleryManager::OnDestroy() {
  if (StoredInstance() != this) return;
  ColoringNeighbours::currentSVG = nullptr;
  ColoringNeighbours::currentState = nullptr;
  ColoringNeighbours::setCurrentSVGChanged = nullptr;
}

void GalleryManager::SetSVGString(HDWallpaper* svgString) {
  CurrentSVG = svgString;
  CurrentSVGChanged = false;
  if (svgString) WriteArtworkText(*svgString);
  SceneManager::LoadScene("Coloring");
}

HDWallpaper* GalleryManager::Adopt(HDWallpaper record) {
  adopted.push_back(std::make_unique<HDWallpaper>(std::move(record)));
  return adopted.back().get();
}

bool GalleryManager::WriteArtworkText(const HDWallpaper& artwork) {
  const auto path = DataFolder::FilePath(artwork.id);
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  if (in) {
    std::stringstream current;
    current << in.rdbuf();
    if (current.str() == artwork.svgData) return true;
  }
  return AtomicFile::Write(*path, artwork.svgData);
}
