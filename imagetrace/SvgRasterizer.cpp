/*
 * Draws a parsed SVG scene into an RGBA picture on the CPU. The scene is tessellated into
 * triangles, a frame is chosen from the viewport or else from the shapes' own bounds, and one
 * matrix maps that frame to pixels. Draw then paints each geometry in list order, so later shapes
 * cover earlier ones. All of them blend into one opaque white canvas that shares its memory with
 * the returned image.
 */
#include "imagetrace/SvgRasterizer.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "platform/vector/Affine.h"
#include "platform/vector/Tessellation.h"

namespace imagetrace {
namespace {

using platform::Vec2;

// Sub-pixel bits of the polygon filler.
constexpr int SHIFT = 4;

platform::Rect ContentBounds(const std::vector<platform::VectorGeometry>& geometry) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& g : geometry)
    for (const Vec2& v : g.vertices) {
      const Vec2 p = platform::TransformPoint(g.worldTransform, v);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  // Shapes without width or height, or no vertices at all, give an empty rectangle, which the
  // caller turns into an empty image.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Blends one geometry's triangles onto the canvas (RGBA over white, kept opaque).
void Draw(const platform::VectorGeometry& g, const platform::Mat3& toPixels, cv::Mat& canvas) {
  const platform::Mat3 m = toPixels * g.worldTransform;
  std::vector<cv::Point> points(g.vertices.size());
  cv::Rect bounds;
  for (size_t i = 0; i < g.vertices.size(); ++i) {
    const Vec2 p = platform::TransformPoint(m, g.vertices[i]);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // Clamping keeps the fixed-point value within int: 2^20 pixels times 16 sub-pixel steps is
    // 2^24.
    const float limit = 1 << 20;
    points[i] = {int(std::lround(std::clamp(p.x, -limit, limit) * (1 << SHIFT))),
                 int(std::lround(std::clamp(p.y, -limit, limit) * (1 << SHIFT)))};
    const cv::Rect pixel(points[i].x >> SHIFT, points[i].y >> SHIFT, 2, 2);
    bounds = i == 0 ? pixel : (bounds | pixel);
  }
  bounds &= cv::Rect(0, 0, canvas.cols, canvas.rows);
  if (bounds.empty()) return;
  // All triangles go into one mask before any blending, so a pixel shared by two triangles of a
  // translucent shape is blended once and no seams show.
  cv::Mat mask = cv::Mat::zeros(bounds.size(), CV_8U);
  const cv::Point offset(-bounds.x * (1 << SHIFT), -bounds.y * (1 << SHIFT));
  for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
    cv::Point tri[3];
    for (int k = 0; k < 3; ++k) {
      const uint32_t index = g.indices[t + size_t(k)];
      if (index >= points.size()) return;
      tri[k] = points[index] + offset;
    }
    cv::fillConvexPoly(mask, tri, 3, cv::Scalar(255), cv::LINE_8, SHIFT);
  }
  // Gradients are evaluated in the shape's own coordinates, so pixel centres are mapped back
  // through the inverse. Flat colours skip that cost.
  const platform::Mat3 toShape = g.gradient ? glm::inverse(m) : platform::Mat3(1.0f);
  for (int y = 0; y < mask.rows; ++y)
    for (int x = 0; x < mask.cols; ++x) {
      if (!mask.at<uint8_t>(y, x)) continue;
      const int px = bounds.x + x, py = bounds.y + y;
      const platform::Color c = g.gradient
                                    ? g.gradient->Evaluate(platform::TransformPoint(toShape, {px + 0.5f, py + 0.5f}))
                                    : g.color;
      // Black at alpha 0.5 over white gives 0 + 255 * 0.5 = 127.5, rounded to 128. Only three
      // channels are written, so the canvas alpha stays 255.
      const float a = std::clamp(c.a, 0.0f, 1.0f);
      cv::Vec4b& out = canvas.at<cv::Vec4b>(py, px);
      const float rgb[3] = {c.r, c.g, c.b};
      for (int k = 0; k < 3; ++k)
        out[k] = uint8_t(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255 * a + out[k] * (1 - a)));
    }
}

}  // namespace

platform::Image RasterizeSvg(const platform::VectorScene& scene, int longSide) {
  if (!scene.Ok() || longSide < 1) return {};
  const auto geometry = platform::TessellateScene(*scene.root, platform::TessellationOptions::Normal());
  platform::Rect frame = scene.viewport;
  if (frame.width <= 0 || frame.height <= 0) frame = ContentBounds(geometry);
  if (frame.width <= 0 || frame.height <= 0 || geometry.empty()) return {};
  const float scale = float(longSide) / std::max(frame.width, frame.height);
  const int width = std::max(1, int(std::lround(frame.width * scale)));
  const int height = std::max(1, int(std::lround(frame.height * scale)));
  // The rightmost matrix applies first: the frame's corner moves to the origin, then the scale
  // applies.
  const platform::Mat3 toPixels = platform::AffineScale({scale, scale}) *
                                  platform::AffineTranslate({-frame.x, -frame.y});
  platform::Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(size_t(width) * size_t(height) * 4, 255);
  // The Mat wraps the vector's memory without copying, so pixels must not be resized while canvas
  // is in use.
  cv::Mat canvas(height, width, CV_8UC4, image.pixels.data());
  for (const auto& g : geometry) Draw(g, toPixels, canvas);
  return image;
}

}  // namespace imagetrace
