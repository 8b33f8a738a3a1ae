/*
 * Turns an image's rectangle into mesh data and tests touches against its rounded shape. Populate
 * adds the shadow first so that the image covers it, then either a vector sprite's own triangles
 * or a single quad that carries the corner radius and ring width. HitTest limits the radius to
 * half the shorter side as Populate does, so a touch in a cut-off corner misses.
 */
#include "platform/widgets/UIImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mesh.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/detail/UiMesh.h"

namespace platform {

namespace {

// Signed distance from a rounded rectangle centred at the origin (negative inside).
float RoundedDistance(Vec2 p, Vec2 half, float radius) {
  // Symmetry folds the point into one quadrant, and q is its offset from the corner circle's
  // centre. For half size (50, 30), radius 10 and the point (50, 30), q is (10, 10) and the
  // distance 14.14 - 10 = 4.14, so outside.
  Vec2 q = glm::abs(p) - half + radius;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

Rect FitAspect(const Rect& r, float aspect) {
  if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
  // A rectangle too wide for the aspect keeps its height: 300 by 100 at aspect 2 becomes 200 wide,
  // moved in by 50.
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

bool UIImage::HitTest(Vec2 local) const {
  Rect r = GetRectTransform().GetRect();
  if (!r.Contains(local)) return false;
  // A radius of 10000 on a 400 by 144 rectangle becomes 72, a full pill.
  float radius = std::min(cornerRadius, std::min(r.width, r.height) * 0.5f);
  if (radius <= 0) return true;
  return RoundedDistance(local - r.Center(), Vec2(r.width, r.height) * 0.5f, radius) <= 0;
}

void UIImage::Populate(UiMesh& mesh, const Color& tint) const {
  Rect r = GetRectTransform().GetRect();
  TexturePtr tex = sprite ? sprite->GetTexture() : texture;
  if (preserveAspect) {
    if (sprite && sprite->GetRect().height > 0) r = FitAspect(r, sprite->GetRect().width / sprite->GetRect().height);
    else if (tex) r = FitAspect(r, static_cast<float>(tex->Width()) / static_cast<float>(tex->Height()));
  }
  if (r.width <= 0 || r.height <= 0) return;
  float radius = std::max(0.0f, std::min(cornerRadius, std::min(r.width, r.height) * 0.5f));

  if (shadow.Visible()) {
    Rect s{r.x + shadow.offset.x - shadow.spread, r.y + shadow.offset.y - shadow.spread, r.width + 2 * shadow.spread,
           r.height + 2 * shadow.spread};
    float blur = std::max(shadow.blur, 0.5f);
    // The quad outgrows the shape by the blur on each side to leave room for the soft edge. A
    // width of 100 with spread 2 and blur 36 gives a shape of 104 and a quad of 176.
    Rect quad{s.x - blur, s.y - blur, s.width + 2 * blur, s.height + 2 * blur};
    Color c = shadow.color;
    // The shadow fades with the image but keeps its own colour.
    c.a *= tint.a;
    float sr = std::min(radius + shadow.spread, std::min(s.width, s.height) * 0.5f);
    mesh.AddRect(quad, {0, 0, 1, 1}, c, nullptr, UiShade::Shadow, s, std::max(sr, 0.0f), blur);
  }

  // A sprite mesh of exactly four vertices counts as a plain quad and takes the rounded path
  // below.
  if (sprite && sprite->GetMesh() && sprite->GetMesh()->VertexCount() != 4) {
    // A vector sprite: its own triangles, its box mapped onto the rectangle.
    const Mesh& m = *sprite->GetMesh();
    Vec2 size = sprite->Size();
    if (size.x <= 0 || size.y <= 0) return;
    // Mesh positions are relative to the pivot: with pivot 0.5 and size 200 the box starts at
    // -100, and that edge lands on r.x.
    Vec2 boxMin = -sprite->Pivot() * size;
    Vec2 scale(r.width / size.x, r.height / size.y);
    std::vector<UiVertex> v;
    v.reserve(m.VertexCount());
    const auto& colors = m.Colors();
    const auto& uv = m.UV();
    for (size_t i = 0; i < m.VertexCount(); ++i) {
      Vec2 p = (Vec2(m.Vertices()[i]) - boxMin) * scale + Vec2(r.x, r.y);
      // Colours and texture coordinates are used only when there is one per vertex; otherwise
      // white and zero stand in.
      Color vc = colors.size() == m.VertexCount() ? Color(colors[i]) : Color::White();
      Color c{vc.r * tint.r, vc.g * tint.g, vc.b * tint.b, vc.a * tint.a};
      Vec2 t = uv.size() == m.VertexCount() ? uv[i] : Vec2(0);
      v.push_back({p, t, c, {0, 0}, {1, 1, 0, 0}, UiShade::Plain});
    }
    mesh.AddTriangles(v, m.Triangles(), tex);
    return;
  }

  Rect uv{0, 0, 1, 1};
  if (sprite && tex && tex->Width() > 0 && tex->Height() > 0) {
    const Rect& sr = sprite->GetRect();
    float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    // Converts the sprite's texel rectangle to 0..1: x 64 in a texture 256 wide gives 0.25.
    uv = {sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
  }
  mesh.AddRect(r, uv, tint, tex, UiShade::RoundedRect, r, radius, std::max(ringWidth, 0.0f));
}

}  // namespace platform
