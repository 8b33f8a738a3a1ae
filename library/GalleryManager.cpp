#include "library/GalleryManager.h"


#include "platform/io/IO.h"

using namespace platform;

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
  if (ReadFile(*path) == artwork.svgData) return true;
  return AtomicFile::Write(*path, artwork.svgData);
}
