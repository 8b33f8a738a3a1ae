#pragma once
// One entry of the palette bar: a colour disc with its number, a selection ring and a check.
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// Unselected, selected (ring shown) or done (grey disc, check, no number; the ring as it
/// was). Done is final. Parts are shown and hidden through their objects' activity.
class PaletteButton : public platform::Component, public platform::PointerClickHandler {
 public:
  PaletteButton() = default;
  PaletteButton(const PaletteButton&) = default;

  platform::Ref<platform::UIImage> inner;  ///< the colour disc
  platform::Ref<platform::UIImage> outer;  ///< selection ring, shown while selected
  platform::Ref<platform::UIImage> check;  ///< check mark in the palette colour, shown when done
  platform::Ref<platform::UIText> text;    ///< the colour's number
  /// How much of the colour is painted: a bar whose anchors the button moves (may be absent).
  platform::Ref<platform::RectTransform> progressFill;
  /// A small badge with how many regions of the colour are left (may be absent).
  platform::Ref<platform::UIText> remainingText;
  /// The magnifier shown on the selected button: pressing the selected button again finds
  /// the next region of its colour (may be absent).
  platform::Ref<platform::GameObject> finder;
  int colorID = -1;
  bool done = false;

  /// Takes palette colour `color` as colour index `id` (shown as id + 1).
  void Setup(const platform::Color& color, int id);
  /// Hides the ring unless the colour is done.
  void Unselect();
  void SetComplete();
  /// 0..1 of the colour's regions that are filled.
  void SetProgress(float fraction);
  /// Shows how many regions of the colour are left; none once it is done.
  void SetRemaining(int regions);
  bool IsSelected() const;

  /// Selects the colour unless done or already selected.
  void Select();
  /// A short swell, pointing the player at this colour.
  void Nudge();
  /// A tap (press and release without a drag, so never the start of a palette scroll):
  /// click sound and Select; on the selected button, the next region of its colour is found.
  void OnPointerClick(platform::PointerEventData& data) override;
};
