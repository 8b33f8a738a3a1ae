/*
 * Delivers thumbnails to listeners through a queue worked by one routine at a time. A request
 * starts the routine for the front record; its delivery raises the event, drops that record and
 * starts the next. Pictures come from memory, else from the thumbnail file, else from the preview.
 */
#include "library/ThumbnailLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/io/IO.h"

using namespace platform;

void ThumbnailLoader::LoadImageinOrder(HDWallpaper* wallpaper) {
  if (!wallpaper) return;
  if (wallpaper->wallpaper_image) {
    cache.Touch(wallpaper, true);
    OnImageLoad(wallpaper->filename(), wallpaper->wallpaper_image);
    return;
  }
  LoadRecentInOrder(wallpaper);
}

void ThumbnailLoader::LoadRecentInOrder(HDWallpaper* wallpaper) {
  if (!wallpaper) return;
  // A queue with entries already has a routine under way for its front, so the record is only
  // appended, and only once; its turn comes through LoadInOrder.
  if (!orderToLoad.empty()) {
    if (std::find(orderToLoad.begin(), orderToLoad.end(), wallpaper) == orderToLoad.end())
      orderToLoad.push_back(wallpaper);
    return;
  }
  orderToLoad.push_back(wallpaper);
  StartRoutine(LoadImageFromLocal(wallpaper));
}

void ThumbnailLoader::OnImageLoad(const std::string& _fileName, const TexturePtr& mySprite) {
  OnImageLoaded.Invoke(_fileName, mySprite);
  LoadInOrder();
}

void ThumbnailLoader::LoadInOrder() {
  // A picture already in memory can be delivered with nothing queued.
  if (orderToLoad.empty()) return;
  orderToLoad.erase(orderToLoad.begin());
  if (!orderToLoad.empty()) StartRoutine(LoadImageFromLocal(orderToLoad.front()));
}

Routine ThumbnailLoader::LoadImageFromLocal(HDWallpaper* wallpaper) {
  co_await EndOfFrame{};
  // Thumbnails on disk are decoded when first asked for, not at start-up.
  if (!wallpaper->wallpaper_image) ReadThumbnailFile(*wallpaper);
  if (wallpaper->wallpaper_image) {
    cache.Touch(wallpaper, true);
    OnImageLoad(wallpaper->filename(), wallpaper->wallpaper_image);
  } else {
    // The preview is not stored in the record, so the next request tries the file again.
    OnImageLoad(wallpaper->filename(), previewOf(*wallpaper));
  }
}

bool ThumbnailLoader::ReadThumbnailFile(HDWallpaper& wallpaper) {
  const auto path = DataFolder::FilePath(wallpaper.filename() + ".png");
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return false;
  std::ifstream in(*path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = std::make_shared<Texture>(textureSize, textureSize);
  if (!texture->LoadImage(bytes)) {
    Log::Warning("Thumbnail: " + path->filename().string() + " is not a readable picture; the preview is shown");
    return false;
  }
  texture->Apply();
  // Set only after a successful decode: a missing or broken file leaves the record without a
  // picture, which is what makes LoadImageFromLocal fall back to the preview.
  wallpaper.wallpaper_image = texture;
  cache.Touch(&wallpaper, true);
  return true;
}
