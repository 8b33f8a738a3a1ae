/*
 * Applies the shared look to images and texts by writing colours, sizes and layout flags straight
 * into them. Each call is a one-time copy: later changes to the widget stand, and properties a
 * method does not set keep their earlier values.
 */
#include "platform/widgets/Style.h"

#include <algorithm>

#include "platform/widgets/UIText.h"

namespace platform {

void Style::ApplyCard(UIImage& image, float radius) {
  image.SetColor(SURFACE);
  image.cornerRadius = radius;
  image.shadow = ShadowCard();
}

void Style::ApplyButtonFace(UIImage& image, const Color& fill, float radius) {
  image.SetColor(fill);
  image.cornerRadius = radius;
  // Only the colour of the soft shadow is replaced; its alpha is fixed, whatever the fill's alpha.
  Shadow s = ShadowSoft();
  // A coloured button casts a shadow of its own hue, which reads softer than grey.
  Color d = Darken(fill, 0.45f);
  s.color = {d.r, d.g, d.b, 0.28f};
  image.shadow = s;
}

void Style::ApplyButtonLabel(UIText& text) {
  text.SetColor(TEXT_ON_COLOR);
  text.fontSize = FONT_BUTTON;
  text.alignment = TextAlign::MiddleCenter;
  text.wrap = false;
  text.fitInBox = true;
}

// Leaves wrap and fitInBox alone, so a former button label keeps its single line.
void Style::ApplyTitle(UIText& text) {
  text.SetColor(TEXT_PRIMARY);
  text.fontSize = FONT_TITLE;
  text.alignment = TextAlign::MiddleCenter;
}

void Style::ApplyBody(UIText& text) {
  text.SetColor(TEXT_SECONDARY);
  text.fontSize = FONT_BODY;
  text.alignment = TextAlign::MiddleCenter;
  text.wrap = true;
  text.lineSpacing = 1.1f;
}

// Scales towards black: 0.8 darkened by 0.45 becomes 0.44. Alpha is kept.
Color Style::Darken(const Color& c, float amount) {
  float k = 1 - std::clamp(amount, 0.0f, 1.0f);
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// Moves each channel towards 1 by a share of the remaining distance: 0.2 lightened by 0.5 becomes
// 0.6.
Color Style::Lighten(const Color& c, float amount) {
  float t = std::clamp(amount, 0.0f, 1.0f);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

}  // namespace platform
