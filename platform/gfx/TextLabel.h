#pragma once
// Text drawn from the distance-field atlas, fitted into a box.
#include <string>

#include "platform/core/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Renderer.h"

namespace platform {

/// UTF-8 text centred in a box of the object's local units (world units in world space,
/// view-box units on a canvas scaled by 0.01, …). With font size 0 the text is scaled to
/// fill the box (line height to the box height, or the widest line to its width,
/// whichever is smaller); a positive font size (local units per em) is used as long as the
/// text fits and shrinks it otherwise. '\n' starts a new line. The first line's outline
/// box is centred when there is one line, the line boxes otherwise.
class TextLabel : public Renderer {
 public:
  TextLabel() = default;
  TextLabel(const TextLabel& other);

  const std::string& Text() const { return text; }
  void SetText(std::string utf8);
  Vec2 BoxSize() const { return boxSize; }
  /// Width and height of the box, in local units; negative values are taken as 0.
  void SetBoxSize(Vec2 size);
  float FontSize() const { return fontSize; }
  void SetFontSize(float localUnitsPerEm);
  const Color& GetColor() const { return color; }
  void SetColor(const Color& c);
  /// A halo around the glyphs, `width` in ems (at most the atlas margin, about 0.12).
  void SetOutline(float width, const Color& outlineColor);
  /// nullptr uses Font::Default().
  void SetFont(FontPtr f);
  /// The font the text is drawn in (Font::Default() when none was set; null without one).
  FontPtr UsedFont() const { return font ? font : Font::Default(); }

  /// The scale the last layout used (local units per em), 0 before the first draw.
  float AppliedFontSize() const { return appliedSize; }

 protected:
  void BuildLook(DrawItem& item) override;

 private:
  std::string text;
  Vec2 boxSize{1, 1};
  float fontSize = 0;
  Color color = Color::Black();
  float outlineWidth = 0;
  Color outlineColor = Color::White();
  FontPtr font;
  MeshPtr mesh;
  float appliedSize = 0;
};

}  // namespace platform
