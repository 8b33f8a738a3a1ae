#pragma once
// Lines and glyph boxes of a text in a rectangle, without drawing anything.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gfx/Font.h"

namespace platform {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextLayoutOptions {
  float fontSize = 48;     ///< units per em
  float minFontSize = 10;  ///< smallest size `fit` may shrink to
  bool wrap = true;
  bool fit = true;
  float lineSpacing = 1;
  TextAlign alignment = TextAlign::MiddleCenter;
};

struct PlacedGlyph {
  Rect quad;  ///< in the box's units, y up
  Rect uv;    ///< atlas coordinates
};

struct TextLayoutResult {
  float appliedFontSize = 0;
  std::vector<std::u32string> lines;
  std::vector<PlacedGlyph> glyphs;
  Vec2 size{0, 0};   ///< width of the widest line and height of all lines
  bool fits = true;  ///< false when even the smallest size overflows the box
};

/// Lays `utf8` out in `box` (its own units, y up). '\n' always breaks a line. Glyph boxes
/// are ready to draw from `font`'s atlas. An empty result without a font.
TextLayoutResult LayoutText(Font* font, std::string_view utf8, const Rect& box, const TextLayoutOptions& options);

}  // namespace platform
