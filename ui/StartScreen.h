#pragma once
// The start screen of the splash scene: a picture and a start button that opens the library.
#include "platform/widgets/Widgets.h"
#include "ui/AScreen.h"

/// Registered as "StartScreen". Drawn below every other screen.
class StartScreen : public AScreen {
 public:
  StartScreen() = default;
  StartScreen(const StartScreen&) = default;

  platform::Ref<platform::Button> btnStart;
  platform::Ref<platform::UIImage> image;

  /// The base step, then the screen's object moves before all its siblings.
  void Show() override;
  /// The base step; with exactly one entry left in the back stack the application quits.
  void OnBack() override;
  /// The start button: fades to "Main".
  void OnStartPress();
};
