/*
 * Turns gradients into small pictures in one shared texture and points each mesh vertex at its
 * place there. Plan sizes a picture for each gradient geometry, Pack places the pictures and Paint
 * fills their texels; BuildAtlasMesh repeats the first two at half the scale until the height
 * fits, then paints and writes the uvs. Order ties the steps together: entries[k] belongs to
 * gradients[k], and the last loop applies the same test to the geometry to stay in step.
 */
#include "platform/vector/GradientAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/vector/Affine.h"

namespace platform {
namespace {

// The widest picture plus its two border columns fills a row exactly, so an entry always fits an
// empty shelf.
constexpr int ATLAS_WIDTH = MAX_RAMP_TEXELS + 2;

// One picture: w x h texels inside a one-texel border, placed at (x, y) of its border.
struct Entry {
  int w = 1, h = 1, x = 0, y = 0;
  bool ramp = false;
  float t0 = 0, t1 = 0;  // ramp: the parameter range over the texels
  Vec2 lo{0}, size{0};   // picture: the bounding box in the shape's coordinates
  std::vector<float> t;  // ramp: the parameter of each vertex
};

using Mat2 = glm::mat2;

Mat2 Linear(const Mat3& m) { return Mat2(Vec2(m[0]), Vec2(m[1])); }

// The extra texel is there because the first and last texel centres mark the two ends: 10.2 pixels
// give 11 steps and 12 texels. The minimum of 2 keeps Paint's division by w - 1 away from zero.
int Texels(float pixels, int most) {
  if (!std::isfinite(pixels)) return most;
  return std::clamp(static_cast<int>(std::ceil(pixels)) + 1, 2, most);
}

// Needs a gradient and at least one vertex; BuildAtlasMesh filters for both.
Entry Plan(const VectorGeometry& g, float pixelsPerUnit, int maxResolution) {
  Entry e;
  const GradientFill& fill = *g.gradient;
  const Mat3 toGradient = glm::inverse(fill.transform);
  const Mat2 toPixels = Linear(g.worldTransform) * pixelsPerUnit;
  if (fill.kind == GradientKind::Linear) {
    e.ramp = true;
    e.t.reserve(g.vertices.size());
    for (Vec2 v : g.vertices) e.t.push_back(fill.ParameterAt(TransformPoint(toGradient, v)));
    const auto [lo, hi] = std::minmax_element(e.t.begin(), e.t.end());
    e.t0 = *lo;
    e.t1 = *hi;
    // The parameter's rate per output pixel: its gradient carried from gradient space to pixels.
    const Vec2 d = fill.end - fill.start;
    const float len2 = glm::dot(d, d);
    // A rate of change maps by the inverse transpose, not by the matrix itself. With identity
    // transforms, an axis 100 units long and 2 pixels per unit, the rate is 1/200 per pixel, so a
    // range of 0 to 1 takes about 401 texels.
    const Vec2 inShape = len2 > 0 ? glm::transpose(Linear(toGradient)) * (d / len2) : Vec2(0);
    const float det = glm::determinant(toPixels);
    const float rate = det != 0 ? glm::length(glm::transpose(glm::inverse(toPixels)) * inShape) : 0.0f;
    e.w = rate > 0 ? Texels(2.0f * (e.t1 - e.t0) / rate, MAX_RAMP_TEXELS) : 2;
    e.h = 1;
  } else {
    e.lo = e.size = g.vertices.front();
    Vec2 hi = e.lo;
    for (Vec2 v : g.vertices) e.lo = glm::min(e.lo, v), hi = glm::max(hi, v);
    e.size = hi - e.lo;
    // Each side of the box is measured after the transform, so a rotated shape keeps its full
    // resolution.
    e.w = Texels(glm::length(toPixels * Vec2(e.size.x, 0)), maxResolution);
    e.h = Texels(glm::length(toPixels * Vec2(0, e.size.y)), maxResolution);
  }
  return e;
}

// Shelf packing in order; false when the texture would pass MAX_ATLAS_ROWS.
bool Pack(std::vector<Entry*>& entries, int& height) {
  // White takes 3 x 3 at the origin; a full ramp of 1022 texels then needs 1024 columns, so it
  // opens a new shelf at y = 3 and the height becomes 6.
  int x = 0, y = 0, shelf = 0;
  for (Entry* e : entries) {
    const int w = e->w + 2, h = e->h + 2;
    if (x + w > ATLAS_WIDTH) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    e->x = x;
    e->y = y;
    x += w;
    shelf = std::max(shelf, h);
  }
  height = y + shelf;
  return height <= MAX_ATLAS_ROWS;
}

void Put(RgbaImage& image, int x, int y, const Color& c) {
  uint8_t* px = image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4;
  px[0] = UnitToByte(c.r);
  px[1] = UnitToByte(c.g);
  px[2] = UnitToByte(c.b);
  px[3] = UnitToByte(c.a);
}

// A null `g` paints white. The border is copied from texels already in the image, so the inside
// must be painted first.
void Paint(RgbaImage& image, const Entry& e, const VectorGeometry* g) {
  const int x0 = e.x + 1, y0 = e.y + 1;
  const Mat3 toGradient = g ? glm::inverse(g->gradient->transform) : Mat3(1.0f);
  for (int j = 0; j < e.h; ++j)
    for (int i = 0; i < e.w; ++i) {
      Color c = Color::White();
      if (g && e.ramp) {
        c = g->gradient->ColorAt(e.t0 + (e.t1 - e.t0) * static_cast<float>(i) / static_cast<float>(e.w - 1));
      } else if (g) {
        const Vec2 f(static_cast<float>(i) / static_cast<float>(e.w - 1),
                     static_cast<float>(j) / static_cast<float>(e.h - 1));
        c = g->gradient->EvaluateInGradientSpace(TransformPoint(toGradient, e.lo + e.size * f));
      }
      Put(image, x0 + i, y0 + j, c);
    }
  // The border repeats the nearest texel of the picture.
  auto copy = [&](int x, int y, int fromX, int fromY) {
    std::copy_n(image.At(fromX, fromY), 4, image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4);
  };
  for (int j = 0; j < e.h + 2; ++j)
    for (int i = 0; i < e.w + 2; ++i)
      if (i == 0 || j == 0 || i == e.w + 1 || j == e.h + 1)
        copy(e.x + i, e.y + j, x0 + std::clamp(i - 1, 0, e.w - 1), y0 + std::clamp(j - 1, 0, e.h - 1));
}

}  // namespace

AtlasMesh BuildAtlasMesh(const std::vector<VectorGeometry>& geometry, float svgUnitsPerWorldUnit, bool flipY,
                         float pixelsPerUnit, int maxResolution) {
  AtlasMesh out;
  out.mesh = FillMesh(geometry, svgUnitsPerWorldUnit, flipY);
  std::fill(out.mesh.uvs.begin(), out.mesh.uvs.end(), Vec2(0));
  // The lower bound keeps the clamp in Texels valid; the upper one keeps a picture and its border
  // within ATLAS_WIDTH.
  maxResolution = std::clamp(maxResolution, 2, MAX_RAMP_TEXELS);
  // The negated test also catches NaN.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = 1;

  std::vector<const VectorGeometry*> gradients;
  for (const VectorGeometry& g : geometry)
    if (g.gradient && !g.vertices.empty()) gradients.push_back(&g);
  if (gradients.empty()) return out;

  std::vector<Entry> entries;
  Entry white;
  std::vector<Entry*> order;
  int height = 0;
  bool fits = false;
  // Halving the scale shrinks the pictures until they fit; past a few halvings every
  // picture is already at its smallest.
  for (int attempt = 0; attempt < 12 && !fits; ++attempt, pixelsPerUnit *= 0.5f) {
    entries.clear();
    for (const VectorGeometry* g : gradients) entries.push_back(Plan(*g, pixelsPerUnit, maxResolution));
    order.clear();
    order.push_back(&white);
    // Pointers are taken only once `entries` has stopped growing, since a reallocation would leave
    // them dangling.
    for (Entry& e : entries) order.push_back(&e);
    fits = Pack(order, height);
  }
  if (!fits) {
    Log::Warning("vector: " + std::to_string(gradients.size()) +
                 " gradients do not fit one texture; they are drawn in their first colour");
    // With no entries, the uv loop below sends gradient vertices to the white texel; packing white
    // alone resets the height to 3.
    entries.clear();
    white = Entry{};
    Pack(order = {&white}, height);
  }

  RgbaImage& image = out.texture;
  image.width = ATLAS_WIDTH;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  Paint(image, white, nullptr);
  for (size_t k = 0; k < entries.size(); ++k) Paint(image, entries[k], gradients[k]);

  // uvs: texel centres inside each picture, so that filtering stays inside it.
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  const Vec2 whiteUv((white.x + 1.5f) / w, (white.y + 1.5f) / h);
  // `vertex` runs on across geometries, so this relies on FillMesh keeping the vertices in input
  // order, one for one.
  size_t vertex = 0, k = 0;
  for (const VectorGeometry& g : geometry) {
    const bool textured = g.gradient && !g.vertices.empty();
    const Entry* e = textured && k < entries.size() ? &entries[k] : nullptr;
    if (textured) ++k;
    for (size_t i = 0; i < g.vertices.size(); ++i, ++vertex) {
      Vec2& uv = out.mesh.uvs[vertex];
      if (!e) {
        uv = whiteUv;
        if (textured && !g.gradient->stops.empty()) out.mesh.colors[vertex] = g.gradient->stops.front().color;
        continue;
      }
      Vec2 f(0);
      if (e->ramp) {
        // Reuses the parameters Plan stored. When the range is empty the ramp is one colour
        // throughout, so its first texel serves.
        f.x = e->t1 > e->t0 ? (e->t[i] - e->t0) / (e->t1 - e->t0) : 0.0f;
      } else {
        const Vec2 rel = g.vertices[i] - e->lo;
        f = {e->size.x > 0 ? rel.x / e->size.x : 0.0f, e->size.y > 0 ? rel.y / e->size.y : 0.0f};
      }
      // Of the 1.5, one texel skips the border and a half reaches the texel centre. A picture 11
      // texels wide at x = 3 spans 4.5 to 14.5.
      uv = {(e->x + 1.5f + f.x * static_cast<float>(e->w - 1)) / w,
            (e->y + 1.5f + f.y * static_cast<float>(e->h - 1)) / h};
    }
  }
  return out;
}

}  // namespace platform
