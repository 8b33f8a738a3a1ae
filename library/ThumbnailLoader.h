#pragma once
// The thumbnail load queue: screens ask for an artwork's picture and receive it through
// OnImageLoaded, one delivery per end of frame, in the order asked.
#include <functional>
#include <string>
#include <vector>

#include "core/HDWallpaper.h"
#include "library/ThumbnailCache.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"

using ImageLoadedEventHandler = platform::Event<const std::string&, platform::TexturePtr>;

/// Lives on the gallery manager's object; records are owned elsewhere and outlive it.
class ThumbnailLoader : public platform::Component {
 public:
  /// Edge of a thumbnail in pixels.
  static constexpr int textureSize = 300;

  /// Raised for every delivery (queued, cached or freshly rendered); listeners pick theirs
  /// out by filename.
  ImageLoadedEventHandler OnImageLoaded;
  /// The load queue; its first entry is the record being delivered.
  std::vector<HDWallpaper*> orderToLoad;
  /// Decoded thumbnails kept in memory; the renderer adds what it captures.
  ThumbnailCache cache;
  /// The uncoloured picture of a record without a thumbnail. By default the texture of
  /// its non_color_wallpaper_image; the gallery manager gives one that decodes the preview
  /// resource when it is asked for.
  std::function<platform::TexturePtr(const HDWallpaper&)> previewOf = [](const HDWallpaper& w) {
    return w.non_color_wallpaper_image ? w.non_color_wallpaper_image->GetTexture() : nullptr;
  };

  /// A record whose picture is in memory is answered within this call; any other goes
  /// through the queue.
  void LoadImageinOrder(HDWallpaper* wallpaper);
  /// Always through the queue, also when the picture is in memory.
  void LoadRecentInOrder(HDWallpaper* wallpaper);
  /// Empties the queue; deliveries already under way still come.
  void ClearOrder() { orderToLoad.clear(); }
  /// Delivers a picture: raises OnImageLoaded, then advances the queue by one (whoever
  /// delivered, so an outside delivery starts the next queued one early).
  void OnImageLoad(const std::string& _fileName, const platform::TexturePtr& mySprite);

  /// The record's basic thumbnail file decoded into its wallpaper_image when it has none in
  /// memory yet; false when there is no readable file.
  bool ReadThumbnailFile(HDWallpaper& wallpaper);

 private:
  platform::Routine LoadImageFromLocal(HDWallpaper* wallpaper);
  void LoadInOrder();
};
