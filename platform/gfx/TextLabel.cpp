/*
 * Lays text out as a mesh of quads, one for each glyph with something to show, sampled from the
 * font's distance-field atlas. The setters store a value and flag the look as changed; the layout
 * itself happens in BuildLook. That measures the lines in ems, picks one scale that fits them into
 * the box, then emits the quads around the local origin. Both passes move the pen by the same
 * glyph advances, so the measured widths match what is drawn.
 */
#include "platform/gfx/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

// The mesh is left out of the copy: BuildLook rewrites it in place, so sharing it would show one
// label's text in the other.
TextLabel::TextLabel(const TextLabel& o)
    : Renderer(o),
      text(o.text),
      boxSize(o.boxSize),
      fontSize(o.fontSize),
      color(o.color),
      outlineWidth(o.outlineWidth),
      outlineColor(o.outlineColor),
      font(o.font) {}

void TextLabel::SetText(std::string utf8) {
  if (utf8 == text) return;
  text = std::move(utf8);
  MarkLookChanged();
}

void TextLabel::SetBoxSize(Vec2 size) {
  // Clamping comes before the comparison, so -3 for a side that is already 0 marks nothing.
  size = glm::max(size, Vec2(0));
  if (size == boxSize) return;
  boxSize = size;
  MarkLookChanged();
}

void TextLabel::SetFontSize(float s) {
  fontSize = std::max(0.0f, s);
  MarkLookChanged();
}

void TextLabel::SetColor(const Color& c) {
  if (c == color) return;
  color = c;
  MarkLookChanged();
}

void TextLabel::SetOutline(float width, const Color& c) {
  outlineWidth = std::max(0.0f, width);
  outlineColor = c;
  MarkLookChanged();
}

void TextLabel::SetFont(FontPtr f) {
  font = std::move(f);
  MarkLookChanged();
}

void TextLabel::BuildLook(DrawItem& item) {
  FontPtr f = font ? font : Font::Default();
  if (!mesh) mesh = std::make_shared<Mesh>();
  item.mesh = mesh;
  item.tint = color;
  item.mode = ShadeMode::DistanceField;
  item.texture = f ? f->Atlas() : nullptr;
  item.outlineColor = outlineColor;
  if (!f) {
    mesh->Clear();
    return;
  }
  // Turns ems into a share of twice the spread: with spread 0.12, a width of 0.06 gives 0.25, and
  // widths from 0.12 up give 0.5.
  item.outlineWidth = std::min(outlineWidth, f->Spread()) / (2.0f * f->Spread());

  // Lines of glyphs, measured in ems.
  std::u32string chars = DecodeUtf8(text);
  std::vector<std::u32string> lines(1);
  for (char32_t c : chars) {
    if (c == U'\n') lines.emplace_back();
    else if (c != U'\r') lines.back().push_back(c);
  }
  std::vector<float> widths;
  float widest = 0;
  // Union of the first line's glyph outlines, used below to fit and centre a text of one line.
  Rect ink{0, 0, 0, 0};
  bool haveInk = false;
  for (size_t li = 0; li < lines.size(); ++li) {
    float pen = 0;
    for (char32_t c : lines[li]) {
      const Glyph& g = f->GetGlyph(c);
      if (li == 0 && !g.empty) {
        Rect r{pen + g.ink.x, g.ink.y, g.ink.width, g.ink.height};
        if (!haveInk) ink = r;
        else {
          float x0 = std::min(ink.x, r.x), y0 = std::min(ink.y, r.y);
          float x1 = std::max(ink.XMax(), r.XMax()), y1 = std::max(ink.YMax(), r.YMax());
          ink = {x0, y0, x1 - x0, y1 - y0};
        }
        haveInk = true;
      }
      pen += g.advance;
    }
    widths.push_back(pen);
    widest = std::max(widest, pen);
  }
  const float lineHeight = f->Ascender() - f->Descender();
  const float totalHeight = lineHeight * static_cast<float>(lines.size());
  const bool single = lines.size() == 1 && haveInk;
  const float fitWidth = single ? std::max(ink.width, 1e-6f) : std::max(widest, 1e-6f);
  const float fitHeight = totalHeight;
  // For a box of 4 by 1, a text width of 2 and a line height of 1.25, the fit is min(2, 0.8) =
  // 0.8; font size 0.5 is then kept, while 3 shrinks to 0.8.
  float fit = std::min(boxSize.x / fitWidth, boxSize.y / fitHeight);
  float scale = fontSize > 0 ? std::min(fontSize, fit) : fit;
  // A line height of 0 makes the height ratio infinite or NaN, which must not reach the vertices.
  if (!std::isfinite(scale) || scale < 0) scale = 0;
  appliedSize = scale;

  std::vector<Vec3> v;
  std::vector<Vec2> uv;
  std::vector<Color32> col;
  std::vector<uint32_t> tri;
  const Color32 c32(255, 255, 255, 255);  // the colour is the tint: changing it rebuilds nothing
  float top = totalHeight * 0.5f;
  for (size_t li = 0; li < lines.size(); ++li) {
    float penX, baseline;
    if (single) {
      penX = -(ink.x + ink.width * 0.5f);
      baseline = -(ink.y + ink.height * 0.5f);
    } else {
      penX = -widths[li] * 0.5f;
      baseline = top - f->Ascender() - lineHeight * static_cast<float>(li);
    }
    for (char32_t c : lines[li]) {
      const Glyph& g = f->GetGlyph(c);
      if (!g.empty) {
        float x0 = (penX + g.offset.x) * scale, y0 = (baseline + g.offset.y) * scale;
        float x1 = x0 + g.size.x * scale, y1 = y0 + g.size.y * scale;
        // Index of this quad's first corner; its two triangles share corners b and b + 2.
        uint32_t b = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
        uv.insert(uv.end(),
                  {{g.uv.x, g.uv.y}, {g.uv.XMax(), g.uv.y}, {g.uv.XMax(), g.uv.YMax()}, {g.uv.x, g.uv.YMax()}});
        col.insert(col.end(), 4, c32);
        tri.insert(tri.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
      }
      penX += g.advance;
    }
  }
  mesh->SetVertices(std::move(v));
  mesh->SetUV(std::move(uv));
  mesh->SetColors(std::move(col));
  mesh->SetTriangles(std::move(tri));
}

}  // namespace platform
