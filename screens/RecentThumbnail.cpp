/*
 * Shows one artwork in a list cell and opens it, or its actions, on a click. A set-up call
 * subscribes the cell to the gallery manager's events, clears the old marks and asks for the
 * picture; the answer comes back through HandleImageLoaded, which also reads the saved progress
 * and sets the marks. Cells are reused for other artworks, so a delivery is matched by file name
 * before anything is shown. Disabling the cell ends its subscriptions, and it then needs a new
 * set-up.
 */
#include "screens/RecentThumbnail.h"

#include <algorithm>

#include "core/PlayerArtworkData.h"
#include "core/Utils.h"
#include "library/GalleryManager.h"
#include "screens/ResetScreen.h"
#include "ui/ScreenNames.h"
#include "ui/SoundButton.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace {
/// Numbered regions of an artwork: one label marker follows each.
int NumberedRegions(const std::string& svg) {
  int count = 0;
  // The search resumes one character after each match, so the same region is not found twice; a
  // text without the marker gives 0.
  for (size_t at = svg.find("fill=\"#FF00FF\""); at != std::string::npos; at = svg.find("fill=\"#FF00FF\"", at + 1))
    ++count;
  return count;
}
}  // namespace

// Listening belongs to one cell's set-up: a copy starts with no subscriptions.
RecentThumbnail::RecentThumbnail(const RecentThumbnail& o)
    : Component(o),
      image(o.image),
      loader(o.loader),
      checkmark(o.checkmark),
      progressBar(o.progressBar),
      progressFill(o.progressFill) {}

void RecentThumbnail::Listen(HDWallpaper* wallpaper) {
  GetGameObject().SetActive(true);
  // A reused cell drops its old subscriptions first; otherwise their tokens would be overwritten
  // and one event would reach the cell twice.
  StopListening();
  Ref<RecentThumbnail> self(this);
  imageToken = GalleryManager::OnImageLoaded.Add([self](const std::string& id, TexturePtr texture) {
    if (RecentThumbnail* cell = self.Get()) cell->HandleImageLoaded(id, std::move(texture));
  });
  deleteToken = GalleryManager::OnDelete.Add([self](const std::string& id) {
    if (RecentThumbnail* cell = self.Get()) cell->Reaload(id);
  });
  listening = true;
  currentWallpaper = wallpaper;
}

void RecentThumbnail::StopListening() {
  if (!listening) return;
  GalleryManager::OnImageLoaded.Remove(imageToken);
  GalleryManager::OnDelete.Remove(deleteToken);
  listening = false;
}

void RecentThumbnail::Awake() {
  Component::Awake();
  if (!GetComponent<SoundButton>()) GetGameObject().AddComponent<SoundButton>();
}

void RecentThumbnail::OnDisable() {
  StopListening();
  Component::OnDisable();
}

void RecentThumbnail::SetupSVG(HDWallpaper* wallpaper, int /*index*/) {
  // Listening comes before the request, because a picture already in memory is delivered inside
  // loadImage and would be missed.
  Listen(wallpaper);
  loadImage();
}

void RecentThumbnail::SetupRecentSVG(HDWallpaper* wallpaper, int /*index*/) {
  Listen(wallpaper);
  isComplited = false;
  ShowMarks(false, 0);
  SetLoaderVisible(true);
  if (currentWallpaper) GalleryManager::Instance()->LoadRecentInOrder(currentWallpaper);
}

void RecentThumbnail::loadImage() {
  isComplited = false;
  ShowMarks(false, 0);
  // The loader spins until the picture arrives (at once when it is in memory).
  SetLoaderVisible(true);
  if (currentWallpaper) GalleryManager::Instance()->LoadImageinOrder(currentWallpaper);
}

void RecentThumbnail::SetLoaderVisible(bool visible) {
  if (GameObject* l = loader.Get()) l->SetActive(visible);
}

void RecentThumbnail::HandleImageLoaded(const std::string& idImage, TexturePtr texture) {
  // The event goes out for other cells' artworks too, and a late picture for this cell's previous
  // artwork must not replace the current one.
  if (!currentWallpaper || idImage != currentWallpaper->filename()) return;
  const std::string progressFile = currentWallpaper->filename() + ".kov";
  bool hasProgress = false;
  float coloured = 0;
  if (SVG::Utils::FileExist(progressFile)) {
    // Only the basic mode's file is read, so freestyle colouring changes neither the check mark
    // nor the bar.
    const auto progress = SVG::Utils::DeserializeAndLoad<PlayerArtworkData>(progressFile);
    isComplited = progress.isCompleted;
    hasProgress = !progress.coloredShapes.empty();
    if (hasProgress && !isComplited) {
      const int total = NumberedRegions(GalleryManager::Instance()->SvgData(*currentWallpaper));
      // The share is capped at 1 and is 0 when no region is found: 3 coloured shapes of 12 regions
      // give 0.25.
      coloured = total > 0 ? std::min(1.0f, static_cast<float>(progress.coloredShapes.size()) / total) : 0;
    }
  }
  SetLoaderVisible(false);
  if (UIImage* picture = image.Get()) {
    picture->sprite = nullptr;
    picture->texture = std::move(texture);
    picture->SetColor(Color::White());
  }
  ShowMarks(hasProgress, coloured);
}

void RecentThumbnail::ShowMarks(bool hasProgress, float coloured) {
  // The mark is made once and kept, so a cell that is later reused for an unfinished artwork only
  // hides it.
  if (isComplited && !checkmark.Get()) {
    checkmark = Templates::Instantiate(CHECKMARK_TEMPLATE, &GetGameObject());
    if (!checkmark.Get()) Log::Warning(std::string("no template \"") + CHECKMARK_TEMPLATE + "\" for the finished mark");
  }
  if (GameObject* mark = checkmark.Get()) mark->SetActive(isComplited);
  const bool showProgress = hasProgress && !isComplited;
  if (GameObject* bar = progressBar.Get()) bar->SetActive(showProgress);
  // The right anchor is the coloured share, but at least 0.04 so that a barely started artwork
  // shows a sliver: 1 region of 100 gives 0.01, drawn as 0.04.
  if (RectTransform* fill = progressFill.Get()) fill->SetAnchors({0, 0}, {std::max(0.04f, coloured), 1});
}

void RecentThumbnail::Reaload(const std::string& fileName) {
  if (currentWallpaper && currentWallpaper->filename() == fileName) loadImage();
}

void RecentThumbnail::OnClick() {
  if (!currentWallpaper) return;
  GalleryManager* gallery = GalleryManager::Instance();
  // The player's own pictures always offer their actions: deleting one takes it away.
  if (!currentWallpaper->ownPicture && !SVG::Utils::FileExist(currentWallpaper->filename() + ".kov")) {
    gallery->SetSVGString(currentWallpaper);
    return;
  }
  UIScreenManager* screens = UIScreenManager::Instance();
  if (screens) screens->Show(ScreenNames::RESET_SCREEN);
  // Show must come first, since the screen is then fetched from the active ones; a missing manager
  // or another screen type gives null.
  auto* actions = screens ? dynamic_cast<ResetScreen*>(screens->GetActiveScreen(ScreenNames::RESET_SCREEN)) : nullptr;
  if (!actions) {
    // Without the actions screen the artwork still opens, where the player left it.
    gallery->SetSVGString(currentWallpaper);
    return;
  }
  // Read now: the cell's mark may not have arrived yet.
  isComplited = SVG::Utils::DeserializeAndLoad<PlayerArtworkData>(currentWallpaper->filename() + ".kov").isCompleted;
  actions->Setup(currentWallpaper->wallpaper_image, currentWallpaper, isComplited);
}
