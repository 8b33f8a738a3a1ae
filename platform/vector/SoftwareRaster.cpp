#include "platform/vector/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr int SCALE = 2;                 // samples a pixel along each axis
constexpr int64_t SUB = 256;             // vertices snap to 1/256 of a sample
constexpr size_t BAND_BYTES = 32 << 20;  // samples held at a time
constexpr float FAR = 1 << 20;           // samples; farther vertices are clamped (no overflow)

struct Point {
  int64_t x, y;
};

// Bilinear, clamped to the edge, texel centres at half steps; uv (0, 0) is row 0's first texel.
Color Sample(const RgbaImage& image, Vec2 uv) {
  float x = uv.x * static_cast<float>(image.width) - 0.5f, y = uv.y * static_cast<float>(image.height) - 0.5f;
  if (!std::isfinite(x) || !std::isfinite(y)) x = y = 0;
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(std::clamp(fx, -1.0f, static_cast<float>(image.width)));
  const int y0 = static_cast<int>(std::clamp(fy, -1.0f, static_cast<float>(image.height)));
  auto at = [&](int px, int py) {
    const uint8_t* p = image.At(std::clamp(px, 0, image.width - 1), std::clamp(py, 0, image.height - 1));
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
  };
  return Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), x - fx), Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), x - fx), y - fy);
}

// Source-over with the colour weighted by its alpha, alpha by one: the target ends up with
// colour multiplied by coverage over a transparent background, as GL's blending leaves it.
void Blend(uint8_t* d, const Color& s) {
  const float keep = 1 - s.a;
  d[0] = UnitToByte(s.r * s.a + d[0] / 255.0f * keep);
  d[1] = UnitToByte(s.g * s.a + d[1] / 255.0f * keep);
  d[2] = UnitToByte(s.b * s.a + d[2] / 255.0f * keep);
  d[3] = UnitToByte(s.a + d[3] / 255.0f * keep);
}

struct Band {
  int width, top, rows;  // in samples
  std::vector<uint8_t> rgba;
};

// Edge v0 -> v1 of a triangle wound so that inside is where every edge function is >= 0.
struct Edge {
  int64_t dx, dy, bias;
  Point v0;
  Edge(Point a, Point b) : dx(b.x - a.x), dy(b.y - a.y), bias(dy > 0 || (dy == 0 && dx < 0) ? 0 : 1), v0(a) {}
  int64_t At(int64_t x, int64_t y) const { return dx * (y - v0.y) - dy * (x - v0.x); }
};

void DrawTriangle(Band& band, const Point (&p)[3], const Color (&color)[3], const Vec2 (&uv)[3],
                  const RgbaImage& texture) {
  const int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (area == 0) return;
  // Wound one way, so that the ownership of shared edges is decided once for both sides.
  const int b = area > 0 ? 1 : 2, c = area > 0 ? 2 : 1;
  const Edge edges[3] = {Edge(p[b], p[c]), Edge(p[c], p[0]), Edge(p[0], p[b])};  // weights of 0, b, c
  const float inverseArea = 1.0f / static_cast<float>(area > 0 ? area : -area);
  const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  // Sample (i, j) sits at ((i + 1/2) SUB, (j + 1/2) SUB).
  auto first = [](int64_t lo) { return (lo - SUB / 2 + SUB - 1 + (SUB << 24)) / SUB - (1 << 24); };
  auto last = [](int64_t hi) { return (hi - SUB / 2 + (SUB << 24)) / SUB - (1 << 24); };
  const int64_t i0 = std::max<int64_t>(first(minX), 0), i1 = std::min<int64_t>(last(maxX), band.width - 1);
  const int64_t j0 = std::max<int64_t>(first(minY), band.top);
  const int64_t j1 = std::min<int64_t>(last(maxY), band.top + band.rows - 1);
  if (i0 > i1 || j0 > j1) return;
  const bool flat = color[0] == color[1] && color[1] == color[2] && texture.Empty();
  for (int64_t j = j0; j <= j1; ++j) {
    const int64_t y = j * SUB + SUB / 2;
    int64_t e[3];
    for (int k = 0; k < 3; ++k) e[k] = edges[k].At(i0 * SUB + SUB / 2, y) - edges[k].bias;
    uint8_t* row = band.rgba.data() + (static_cast<size_t>(j - band.top) * band.width) * 4;
    for (int64_t i = i0; i <= i1; ++i) {
      if (e[0] >= 0 && e[1] >= 0 && e[2] >= 0) {
        Color s = color[0];
        if (!flat) {
          const float w[3] = {static_cast<float>(e[0] + edges[0].bias) * inverseArea,
                              static_cast<float>(e[1] + edges[1].bias) * inverseArea, 0};
          const float wc = 1 - w[0] - w[1];
          const int order[3] = {0, b, c};
          const Color &ca = color[order[0]], &cb = color[order[1]], &cc = color[order[2]];
          s = Color(ca.r * w[0] + cb.r * w[1] + cc.r * wc, ca.g * w[0] + cb.g * w[1] + cc.g * wc,
                    ca.b * w[0] + cb.b * w[1] + cc.b * wc, ca.a * w[0] + cb.a * w[1] + cc.a * wc);
          if (!texture.Empty()) {
            const Color t = Sample(texture, uv[order[0]] * w[0] + uv[order[1]] * w[1] + uv[order[2]] * wc);
            s = Color(s.r * t.r, s.g * t.g, s.b * t.b, s.a * t.a);
          }
        }
        Blend(row + i * 4, s);
      }
      for (int k = 0; k < 3; ++k) e[k] -= edges[k].dy * SUB;
    }
  }
}

}  // namespace

RgbaImage RasterizeVectorGeometry(const std::vector<VectorGeometry>& geometry, const Rect& vb, int width, int height,
                                  Color background) {
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  const int bigWidth = width * SCALE, bigHeight = height * SCALE;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float fitted = std::max(vb.height, vb.width / aspect);  // view-box units across the height
  const float k = fitted > 0 ? static_cast<float>(bigHeight) / fitted : 1.0f;
  const AtlasMesh atlas = BuildAtlasMesh(geometry, 1.0f, false, k);
  const VectorMesh& mesh = atlas.mesh;
  // View-box units to fixed-point samples, the view box's centre in the picture's.
  const Vec2 centre(vb.x + vb.width * 0.5f, vb.y + vb.height * 0.5f);
  std::vector<Point> points(mesh.positions.size());
  for (size_t v = 0; v < points.size(); ++v) {
    Vec2 s = (Vec2(mesh.positions[v]) - centre) * k + Vec2(bigWidth, bigHeight) * 0.5f;
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) s = Vec2(-FAR);
    s = glm::clamp(s, Vec2(-FAR), Vec2(FAR));
    points[v] = {std::llround(s.x * SUB), std::llround(s.y * SUB)};
  }

  RgbaImage out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height * 4);
  const uint8_t clear[4] = {UnitToByte(background.r), UnitToByte(background.g), UnitToByte(background.b),
                            UnitToByte(background.a)};
  // Whole rows of pixels in each band: a multiple of SCALE sample rows.
  const int bandRows = std::max(SCALE,
                                static_cast<int>(BAND_BYTES / (static_cast<size_t>(bigWidth) * 4)) / SCALE * SCALE);
  Band band{bigWidth, 0, 0, {}};
  for (band.top = 0; band.top < bigHeight; band.top += bandRows) {
    band.rows = std::min(bandRows, bigHeight - band.top);
    band.rgba.resize(static_cast<size_t>(bigWidth) * band.rows * 4);
    for (size_t s = 0; s < band.rgba.size(); s += 4) std::copy_n(clear, 4, band.rgba.data() + s);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
      if (std::max({i[0], i[1], i[2]}) >= points.size()) continue;
      const Point p[3] = {points[i[0]], points[i[1]], points[i[2]]};
      const Color color[3] = {mesh.colors[i[0]], mesh.colors[i[1]], mesh.colors[i[2]]};
      const Vec2 uv[3] = {mesh.uvs[i[0]], mesh.uvs[i[1]], mesh.uvs[i[2]]};
      DrawTriangle(band, p, color, uv, atlas.texture);
    }
    // Each block of SCALE x SCALE samples becomes one pixel, turned back into straight alpha.
    for (int y = band.top / SCALE; y < (band.top + band.rows) / SCALE; ++y)
      for (int x = 0; x < width; ++x) {
        int sum[4] = {0, 0, 0, 0};
        for (int dy = 0; dy < SCALE; ++dy)
          for (int dx = 0; dx < SCALE; ++dx) {
            const uint8_t* s = band.rgba.data() +
                               (static_cast<size_t>(y * SCALE + dy - band.top) * bigWidth + x * SCALE + dx) * 4;
            for (int c = 0; c < 4; ++c) sum[c] += s[c];
          }
        constexpr int N = SCALE * SCALE;
        const int a = (sum[3] + N / 2) / N;
        uint8_t* px = out.pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
        for (int c = 0; c < 3; ++c)
          px[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (sum[c] * 255 / N + a / 2) / a));
        px[3] = static_cast<uint8_t>(a);
      }
  }
  return out;
}

}  // namespace platform
