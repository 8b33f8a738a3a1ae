#pragma once
// The card that shows a picture being made into an artwork, and the one line that says how
// it went, above every scene.
#include <string>

#include "core/HDWallpaper.h"
#include "core/SingletonPersistent.h"
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// Persistent, on a canvas of its own above the screens and below the scene switcher's
/// cover. It lets every touch through. An artwork just added becomes the gallery's current
/// category, and a gallery on screen shows it at once.
class ImportPanel : public SingletonPersistent<ImportPanel> {
 public:
  static constexpr int SORTING_ORDER = 900;
  /// Seconds the outcome stays on the card.
  static constexpr float MESSAGE_SECONDS = 4;

  /// Builds the canvas and its card in the active scene; once per run.
  static ImportPanel* Create();

  platform::Ref<platform::GameObject> card;
  platform::Ref<platform::UIText> label;
  platform::Ref<platform::GameObject> bar;
  platform::Ref<platform::RectTransform> barFill;
  platform::Ref<platform::UIImage> accent;

  /// The line on the card now; empty while it is hidden.
  const std::string& Shown() const { return shown; }

  void Update() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnImported(HDWallpaper* added, const std::string& message);
  void Show(const std::string& text, bool working, float done, const platform::Color& tint);
  platform::EventToken importedToken = 0;
  bool listening = false;
  std::string message;
  bool messageGood = false;
  float messageLeft = 0;
  float shownDone = 0;
  std::string shown;
};
