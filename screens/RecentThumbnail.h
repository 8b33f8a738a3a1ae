#pragma once
// A thumbnail cell of the library lists: the artwork's picture, a loader while it comes,
// its progress and the check mark once it is finished.
#include "core/HDWallpaper.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/widgets/Widgets.h"

/// The template of the finished mark, made under a cell the first time it is needed.
inline constexpr const char* CHECKMARK_TEMPLATE = "checkmark";

/// On each cell of a "ItemPrefab1" row. Listens to the gallery manager's picture and delete
/// events from its set-up until it is disabled; events for other artworks are ignored.
class RecentThumbnail : public platform::Component {
 public:
  RecentThumbnail() = default;
  RecentThumbnail(const RecentThumbnail& other);

  /// The picture.
  platform::Ref<platform::UIImage> image;
  /// The artwork shown; not owned (records live as long as the gallery manager).
  HDWallpaper* currentWallpaper = nullptr;
  /// Shown while the picture comes (optional).
  platform::Ref<platform::GameObject> loader;
  /// The finished mark, made from CHECKMARK_TEMPLATE on demand.
  platform::Ref<platform::GameObject> checkmark;
  /// A bar showing how much of a started artwork is coloured (optional).
  platform::Ref<platform::GameObject> progressBar;
  platform::Ref<platform::RectTransform> progressFill;
  /// The artwork's basic progress says it is finished.
  bool isComplited = false;

  /// Shows the artwork; a picture already in memory comes within the call.
  void SetupSVG(HDWallpaper* wallpaper, int index);
  /// Shows the artwork; its picture always comes through the load queue.
  void SetupRecentSVG(HDWallpaper* wallpaper, int index);
  /// Asks for the picture again with the marks cleared.
  void loadImage();
  /// A delivered picture: shown when it is this cell's artwork's, with its marks.
  void HandleImageLoaded(const std::string& idImage, platform::TexturePtr texture);
  /// The artwork `fileName` was reset or deleted: ask for its picture again.
  void Reaload(const std::string& fileName);
  /// Never coloured (no basic progress file): opens it for colouring. Started: shows the
  /// actions screen "ResetScreen" with the cell's picture.
  void OnClick();

 protected:
  /// Gives the cell the click sound.
  void Awake() override;
  void OnDisable() override;

 private:
  void Listen(HDWallpaper* wallpaper);
  void StopListening();
  void ShowMarks(bool hasProgress, float coloured);
  void SetLoaderVisible(bool visible);

  platform::EventToken imageToken{}, deleteToken{};
  bool listening = false;
};
