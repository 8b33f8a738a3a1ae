#pragma once
// Builds, animates and closes one alert popup from the template "PopUp/CanvasPopup".
#include <array>
#include <memory>

#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/widgets/Widgets.h"
#include "ui/Popup.h"

/// One per popup shown: make it with Create, then Show. The popup object keeps its
/// manager alive until the closing animation destroys it; several popups may be open.
class PopupManager : public std::enable_shared_from_this<PopupManager> {
 public:
  /// The template of the popup canvas and the sprite of the caution sign.
  static constexpr const char* TEMPLATE_PATH = "PopUp/CanvasPopup";
  static constexpr const char* CAUTION_SPRITE_PATH = "PopUp/caution";
  /// Scale of the box when closed, and seconds of the opening and closing animations.
  static constexpr float CLOSED_SCALE = 0.75f;
  static constexpr float ANIMATION_SECONDS = 0.25f;
  /// A popup without buttons closes itself after this many seconds.
  static constexpr float NOTICE_SECONDS = 2.0f;

  static std::shared_ptr<PopupManager> Create();

  /// Opens the popup over everything; `isAlphaNeeded` keeps the backdrop blocking touches
  /// to what lies beneath. A missing template logs one line and shows nothing.
  void Show(Popup _popup, bool isAlphaNeeded);
  /// Shrinks the box away, then destroys the popup object. Once it has begun, the buttons
  /// no longer act and further calls do nothing.
  void Hide();
  /// The two colours of a button code (the second is the fill); unknown codes as CC_GREEN.
  static std::array<platform::Color, 2> GetColor(ColorCode code);

  Popup popup;
  /// The dialog box inside the popup canvas (the part that is scaled).
  platform::Ref<platform::GameObject> gPopup;
  platform::Ref<platform::UIText> title;
  platform::Ref<platform::UIText> message;
  platform::Ref<platform::UIImage> signImage;
  platform::Ref<platform::GameObject> buttonsParent;
  platform::Ref<platform::GameObject> buttonTemplate;
  platform::SpritePtr yesSprite;
  platform::SpritePtr noSprite;

 private:
  PopupManager() = default;
  /// The popup is closing: one action per popup, however often its buttons are pressed.
  bool closing = false;
  void AddButton(const PopupAction& action);
};
