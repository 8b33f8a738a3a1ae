// The thumbnail side of GalleryManager: requests go to the load queue and the off-screen
// renderer that live on the manager's object.
#include "core/Utils.h"
#include "library/GalleryManager.h"

using namespace platform;

void GalleryManager::AttachThumbnails() {
  GameObject& go = GetGameObject();
  loader = go.AddComponent<ThumbnailLoader>();
  loader->previewOf = [this](const HDWallpaper& wallpaper) { return PreviewTexture(wallpaper); };
  // Screens listen on the manager; every delivery of the queue and the renderer reaches them.
  loader->OnImageLoaded.Add(
      [](const std::string& filename, TexturePtr picture) { OnImageLoaded.Invoke(filename, std::move(picture)); });
  renderer = go.AddComponent<ThumbnailRenderer>();
  renderer->loader = loader.Get();
}

void GalleryManager::CreateImage(HDWallpaper* wallpaper) {
  if (!wallpaper || !renderer) return;
  const std::string& text = SvgData(*wallpaper);
  if (text.empty()) {
    // Already logged by SvgData; the request is answered with what the record has.
    OnImageLoad(wallpaper->filename(),
                wallpaper->wallpaper_image ? wallpaper->wallpaper_image : PreviewTexture(*wallpaper));
    return;
  }
  renderer->CreateImage(wallpaper, text, currentState);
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
  if (loader) loader->LoadImageinOrder(wallpaper);
}

void GalleryManager::LoadRecentInOrder(HDWallpaper* wallpaper) {
  if (loader) loader->LoadRecentInOrder(wallpaper);
}

void GalleryManager::ClearOrder() {
  if (loader) loader->ClearOrder();
}

void GalleryManager::OnImageLoad(const std::string& _fileName, const TexturePtr& mySprite) {
  if (loader) loader->OnImageLoad(_fileName, mySprite);
  else OnImageLoaded.Invoke(_fileName, mySprite);
}

void GalleryManager::DropPicture(HDWallpaper& wallpaper) {
  wallpaper.wallpaper_image.reset();
  if (loader) loader->cache.Forget(&wallpaper);
}
