// One mesh and one texture for a whole drawing: what the texture shows where the mesh samples it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/vector/Vector.h"

using namespace platform;

namespace {

// Places the body in a 512 by 512 view box. When parsing fails, the expectation records the error
// and the result is empty, so scene.root is only dereferenced for a good scene and callers check
// the size before they index.
std::vector<VectorGeometry> Tessellate(const std::string& body) {
  const VectorScene scene = ParseSvg(R"x(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)x" + body +
                                     "</svg>");
  EXPECT_TRUE(scene.Ok()) << scene.error;
  return scene.Ok() ? TessellateScene(*scene.root, TessellationOptions::High()) : std::vector<VectorGeometry>{};
}

// Bilinear filtering with clamped edges, as GL samples a texture.
Color Sample(const RgbaImage& image, Vec2 uv) {
  // Texel centres lie at half-integer positions, hence the shift by 0.5: with a width of 4, u =
  // 0.5 gives x = 1.5, halfway between texels 1 and 2.
  const float x = uv.x * image.width - 0.5f, y = uv.y * image.height - 0.5f;
  // Floor, not a plain cast, because u = 0 gives x = -0.5. A cast would truncate that to 0 and
  // leave a negative weight; floor gives -1 and a weight of 0.5, and clamping then reads texel 0
  // on both sides.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto at = [&](int px, int py) {
    const uint8_t* p = image.At(std::clamp(px, 0, image.width - 1), std::clamp(py, 0, image.height - 1));
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
  };
  return Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), fx), Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

// Modulates a texel by a vertex colour, alpha included; a white texel leaves the vertex colour as
// it is.
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The largest difference in a single channel, so a tolerance bounds red, green, blue and alpha
// separately instead of their average.
float Distance(const Color& a, const Color& b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
}

}  // namespace

TEST(GradientAtlas, SamplesShowEachGeometrysOwnFill) {
  struct Case {
    const char* name;
    const char* body;
    float tolerance;  // in 0..1 colour units
  };
  const Case cases[] = {
      {"linear, bounding-box units", R"x(<linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
         <stop offset="0" stop-color="#f00"/><stop offset="0.4" stop-color="#ff0"/><stop offset="1" stop-color="#00f"/>
       </linearGradient><rect x="10" y="20" width="300" height="120" fill="url(#g)"/>)x",
       3 / 255.0f},
      {"linear reflected and rotated, under a scaled group", R"x(<linearGradient id="g" gradientUnits="userSpaceOnUse"
         x1="0" y1="0" x2="30" y2="0" spreadMethod="reflect" gradientTransform="rotate(30)">
         <stop offset="0" stop-color="#0a0"/><stop offset="1" stop-color="#fff" stop-opacity="0.5"/>
       </linearGradient><g transform="scale(1.5 0.8)"><circle cx="150" cy="200" r="90" fill="url(#g)"/></g>)x",
       4 / 255.0f},
      {"radial with a focus", R"x(<radialGradient id="g" cx="0.5" cy="0.5" r="0.5" fx="0.3" fy="0.4">
         <stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#008"/>
       </radialGradient><ellipse cx="300" cy="300" rx="120" ry="70" fill="url(#g)"/>)x",
       8 / 255.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A solid shape before and after the gradient: they share the mesh and sample white.
    auto geometry = Tessellate(std::string(R"(<rect x="0" y="0" width="40" height="40" fill="#123456"/>)") + c.body +
                               R"(<rect x="400" y="400" width="40" height="40" fill="#654321"/>)");
    // Solid, gradient, solid. This also stops the test when Tessellate returned nothing after a
    // parse error.
    ASSERT_EQ(geometry.size(), 3u);
    const AtlasMesh atlas = BuildAtlasMesh(geometry, 100, false, 1.0f);
    ASSERT_FALSE(atlas.texture.Empty());
    // The atlas must keep the positions, and their order, that FillMesh gives for the same
    // arguments; the uv lookups below rely on that order.
    EXPECT_EQ(atlas.mesh.positions, FillMesh(geometry, 100, false).positions);
    // Indices count from each geometry's own first vertex, while the mesh holds all vertices in
    // one row. If the first geometry has 4 vertices, index 2 of the second is mesh vertex 6.
    size_t base = 0;
    for (const VectorGeometry& g : geometry) {
      for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        // The corners and the centre of every triangle: uvs interpolate as the rasterizer does.
        const size_t a = g.indices[t], b = g.indices[t + 1], d = g.indices[t + 2];
        // Entry 0 is the triangle's first corner, entry 1 its centroid; uvs below has the same
        // layout, so k picks matching pairs.
        const Vec2 points[] = {g.vertices[a], (g.vertices[a] + g.vertices[b] + g.vertices[d]) / 3.0f};
        const Vec2 uvs[] = {atlas.mesh.uvs[base + a],
                            (atlas.mesh.uvs[base + a] + atlas.mesh.uvs[base + b] + atlas.mesh.uvs[base + d]) / 3.0f};
        for (int k = 0; k < 2; ++k) {
          // The colour of corner a is used for the centroid too, which relies on a geometry's
          // vertices having one colour.
          const Color sampled = Times(Sample(atlas.texture, uvs[k]), atlas.mesh.colors[base + a]);
          // The gradient is evaluated directly at the position, without the texture, which makes
          // it an independent reference.
          const Color expected = g.gradient ? g.gradient->Evaluate(points[k]) : g.color;
          ASSERT_LE(Distance(sampled, expected), c.tolerance) << "triangle " << t / 3 << " point " << k;
        }
      }
      base += g.vertices.size();
    }
  }
}

TEST(GradientAtlas, PicturesAreSizedToThePixelsTheyCover) {
  const auto circle = Tessellate(R"x(<radialGradient id="g"><stop offset="0" stop-color="#fff"/>
    <stop offset="1" stop-color="#000"/></radialGradient><circle cx="100" cy="100" r="50" fill="url(#g)"/>)x");
  ASSERT_EQ(circle.size(), 1u);
  // 100 view-box units across: about a texel per pixel, at most the largest resolution; the
  // texture's rows are the tallest picture plus its border.
  const struct {
    // Over 100 units, 0.1 gives 10 pixels and 11 texels, 1 gives 101, and 10 would give 1001 but
    // stops at 128. The 2 added to each is the border, one row above and one below.
    float pixelsPerUnit;
    int rows;
  } sizes[] = {{0.1f, 11 + 2}, {1.0f, 101 + 2}, {10.0f, 128 + 2}};
  for (const auto& s : sizes) EXPECT_NEAR(BuildAtlasMesh(circle, 100, true, s.pixelsPerUnit).texture.height, s.rows, 1);

  // Without a gradient there is nothing to sample.
  const auto solid = Tessellate(R"(<rect x="0" y="0" width="40" height="40" fill="#123456"/>)");
  const AtlasMesh plain = BuildAtlasMesh(solid, 100, true, 1.0f);
  EXPECT_TRUE(plain.texture.Empty());
  // There is still one uv per position, all zero, so the vertex arrays keep equal lengths.
  EXPECT_EQ(plain.mesh.uvs, std::vector<Vec2>(plain.mesh.positions.size(), Vec2(0)));
}
