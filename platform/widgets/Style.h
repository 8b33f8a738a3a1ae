#pragma once
// The look every screen shares: colours, corner radii, type sizes, spacing and shadows.
#include "platform/core/Color.h"
#include "platform/widgets/UIImage.h"

namespace platform {

class UIText;
class Button;

/// Constants in layout units of the 1920-high reference screen, colours as 0..1 floats.
class Style {
 public:
  // Colours. A soft violet is the game's own colour; the rest are calm neutrals and
  // three clear answer colours for buttons.
  static constexpr Color PRIMARY{0.757f, 0.490f, 0.784f, 1};        // #C17DC8
  static constexpr Color PRIMARY_DARK{0.553f, 0.322f, 0.612f, 1};   // #8D529C
  static constexpr Color PRIMARY_LIGHT{0.949f, 0.890f, 0.957f, 1};  // #F2E3F4
  static constexpr Color ACCENT{1.0f, 0.584f, 0.357f, 1};           // #FF955B
  static constexpr Color BACKGROUND{0.973f, 0.965f, 0.984f, 1};     // #F8F6FB
  static constexpr Color SURFACE{1, 1, 1, 1};
  static constexpr Color SURFACE_MUTED{0.933f, 0.925f, 0.953f, 1};   // #EEECF3
  static constexpr Color DIVIDER{0.871f, 0.859f, 0.902f, 1};         // #DEDBE6
  static constexpr Color TEXT_PRIMARY{0.176f, 0.157f, 0.231f, 1};    // #2D283B
  static constexpr Color TEXT_SECONDARY{0.451f, 0.427f, 0.522f, 1};  // #736D85
  static constexpr Color TEXT_ON_COLOR{1, 1, 1, 1};
  static constexpr Color SUCCESS{0.298f, 0.757f, 0.478f, 1};  // #4CC17A
  static constexpr Color WARNING{1.0f, 0.655f, 0.200f, 1};    // #FFA733
  static constexpr Color DANGER{0.929f, 0.329f, 0.369f, 1};   // #ED545E
  /// The dimmed backdrop behind dialogs.
  static constexpr Color SCRIM{0.09f, 0.07f, 0.13f, 0.55f};

  // Corner radii.
  static constexpr float RADIUS_SMALL = 16;
  static constexpr float RADIUS_MEDIUM = 28;
  static constexpr float RADIUS_LARGE = 44;
  /// Rounds fully: clamped to half the shorter side when drawn.
  static constexpr float RADIUS_PILL = 10000;

  // Type sizes (units per em).
  static constexpr float FONT_CAPTION = 34;
  static constexpr float FONT_BODY = 44;
  static constexpr float FONT_BUTTON = 50;
  static constexpr float FONT_TITLE = 64;
  static constexpr float FONT_DISPLAY = 88;

  // Spacing, on a grid of 8.
  static constexpr float SPACE_XS = 8;
  static constexpr float SPACE_S = 16;
  static constexpr float SPACE_M = 24;
  static constexpr float SPACE_L = 40;
  static constexpr float SPACE_XL = 64;
  /// The smallest comfortable touch target.
  static constexpr float TOUCH_TARGET = 132;
  static constexpr float BUTTON_HEIGHT = 144;

  // Shadows.
  static Shadow ShadowSoft() { return {Color(0.16f, 0.10f, 0.24f, 0.16f), {0, -6}, 20, 0}; }
  static Shadow ShadowCard() { return {Color(0.16f, 0.10f, 0.24f, 0.22f), {0, -12}, 36, 2}; }
  static Shadow ShadowDialog() { return {Color(0.08f, 0.05f, 0.12f, 0.35f), {0, -20}, 64, 6}; }

  /// A rounded white card with the card shadow.
  static void ApplyCard(UIImage& image, float radius = RADIUS_LARGE);
  /// A filled rounded button face in `fill` with a soft shadow.
  static void ApplyButtonFace(UIImage& image, const Color& fill, float radius = RADIUS_PILL);
  /// Button text: white bold type of the button size.
  static void ApplyButtonLabel(UIText& text);
  static void ApplyTitle(UIText& text);
  static void ApplyBody(UIText& text);

  /// `c` darker (amount 0..1 towards black), alpha kept.
  static Color Darken(const Color& c, float amount);
  /// `c` lighter (amount 0..1 towards white), alpha kept.
  static Color Lighten(const Color& c, float amount);
  /// `c` with alpha `a`.
  static Color WithAlpha(const Color& c, float a) { return {c.r, c.g, c.b, a}; }
};

}  // namespace platform
