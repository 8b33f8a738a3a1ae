// The thumbnail side of GalleryManager: rendering requests and the load queue.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/Utils.h"
#include "library/GalleryManager.h"
#include "platform/io/IO.h"

using namespace platform;

namespace {

/// The thumbnail file of the record in the data folder, decoded; nullptr when there is none.
TexturePtr ReadThumbnailFile(const HDWallpaper& wallpaper) {
  const auto path = DataFolder::FilePath(wallpaper.filename() + ".png");
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return nullptr;
  std::ifstream in(*path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto texture = std::make_shared<Texture>(GalleryManager::textureSize, GalleryManager::textureSize);
  if (!texture->LoadImage(bytes)) return nullptr;
  texture->Apply();
  return texture;
}

}  // namespace

void GalleryManager::CreateImage(HDWallpaper* wallpaper) {
  if (!wallpaper) return;
  // The off-screen renderer is not built yet: the thumbnail on disk (or the preview) is
  // delivered so that every request still gets its answer.
  Log::Warning("GalleryManager: thumbnail rendering is not available; " + wallpaper->filename() + " keeps its picture");
  if (!wallpaper->wallpaper_image) wallpaper->wallpaper_image = ReadThumbnailFile(*wallpaper);
  TexturePtr picture = wallpaper->wallpaper_image ? wallpaper->wallpaper_image : PreviewTexture(*wallpaper);
  OnImageLoad(wallpaper->filename(), picture);
}

void GalleryManager::ReCreateImage() {
  if (!CurrentSVG) return;
  for (const std::string& category : categoryOrder)
    for (HDWallpaper* record : CategoryList(category))
      if (record->filename() == CurrentSVG->filename()) {
        CreateImage(record);
        return;
      }
  CreateImage(CurrentSVG);  // an artwork opened from a file is in no category
}

void GalleryManager::ReCreateImageFull(const std::string& svgName) {
  if (svgName.empty()) return;
  for (const std::string& category : categoryOrder)
    for (HDWallpaper* record : CategoryList(category))
      if (record->filename() == svgName) CreateImage(record);
}

void GalleryManager::LoadImageinOrder(HDWallpaper* wallpaper) {
  if (!wallpaper) return;
  if (wallpaper->wallpaper_image) {
    OnImageLoad(wallpaper->filename(), wallpaper->wallpaper_image);
    return;
  }
  LoadRecentInOrder(wallpaper);
}

void GalleryManager::LoadRecentInOrder(HDWallpaper* wallpaper) {
  if (!wallpaper) return;
  if (!orderToLoad.empty()) {
    if (std::find(orderToLoad.begin(), orderToLoad.end(), wallpaper) == orderToLoad.end())
      orderToLoad.push_back(wallpaper);
    return;
  }
  orderToLoad.push_back(wallpaper);
  StartRoutine(LoadImageFromLocal(wallpaper));
}

void GalleryManager::ClearOrder() { orderToLoad.clear(); }

Routine GalleryManager::LoadImageFromLocal(HDWallpaper* wallpaper) {
  co_await EndOfFrame{};
  // A thumbnail on disk is decoded when first asked for, not at start-up.
  if (!wallpaper->wallpaper_image) wallpaper->wallpaper_image = ReadThumbnailFile(*wallpaper);
  TexturePtr picture = wallpaper->wallpaper_image ? wallpaper->wallpaper_image : PreviewTexture(*wallpaper);
  OnImageLoad(wallpaper->filename(), picture);
}

void GalleryManager::OnImageLoad(const std::string& _fileName, TexturePtr mySprite) {
  OnImageLoaded.Invoke(_fileName, mySprite);
  LoadInOrder();
}

void GalleryManager::LoadInOrder() {
  if (orderToLoad.empty()) return;
  orderToLoad.erase(orderToLoad.begin());
  if (!orderToLoad.empty()) StartRoutine(LoadImageFromLocal(orderToLoad.front()));
}
