/*
 * Passes a label's settings and rectangle to LayoutText and turns the placed glyphs into textured
 * quads. Layout computes afresh on each call, so it follows changes to text, font or rectangle.
 */
#include "platform/widgets/UIText.h"

#include "platform/widgets/RectTransform.h"
#include "platform/widgets/detail/UiMesh.h"

namespace platform {

UIText::UIText() { raycastTarget = false; }

TextLayoutResult UIText::Layout() const {
  FontPtr f = font ? font : Font::Default();
  TextLayoutOptions o;
  o.fontSize = fontSize;
  o.minFontSize = minFontSize;
  o.wrap = wrap;
  o.fit = fitInBox;
  o.lineSpacing = lineSpacing;
  o.alignment = alignment;
  return LayoutText(f.get(), text, GetRectTransform().GetRect(), o);
}

void UIText::Populate(UiMesh& mesh, const Color& tint) const {
  if (text.empty()) return;
  // Must match the font choice in Layout, because the glyph coordinates refer to that font's
  // atlas.
  FontPtr f = font ? font : Font::Default();
  if (!f) return;
  TextLayoutResult layout = Layout();
  for (const PlacedGlyph& g : layout.glyphs) mesh.AddRect(g.quad, g.uv, tint, f->Atlas(), UiShade::Glyph, g.quad, 0, 0);
}

}  // namespace platform
