#include "artwork/ArtworkCompiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/io/IO.h"
#include "platform/vector/Vector.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/ArtworkText.h"

namespace artwork {
namespace {

using platform::Color;
using platform::Mat3;
using platform::Vec2;
using platform::VectorShape;

// A shape with its transforms baked into its coordinates.
struct Item {
  VectorShape shape;
  bool line = false;
};

bool IsLineLayerId(std::string id) {
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
  return id.find("line") != std::string::npos;
}

void Collect(const platform::VectorNode& node, const Mat3& parent, bool inLine,
             const std::unordered_map<const platform::VectorNode*, std::string>& ids, std::vector<Item>& items) {
  const Mat3 m = parent * node.transform;
  auto it = ids.find(&node);
  const bool line = inLine || (it != ids.end() && IsLineLayerId(it->second));
  for (const auto& shapePtr : node.shapes) {
    if (!shapePtr) continue;
    Item item{*shapePtr, line};
    BakeTransform(item.shape, m);
    items.push_back(std::move(item));
  }
  for (const auto& child : node.children)
    if (child) Collect(*child, m, line, ids, items);
}

struct Bounds {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void Add(Vec2 p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
  bool Empty() const { return x1 < x0; }
};

struct Region {
  VectorShape shape;
  ClipperLib::Paths area, visible;
  Box box;
  bool palette = false;
};

std::string Num(double v) { return FormatNumber(v); }

std::string MarkerPath(double cx, double cy, double side) {
  const double h = side / 2;
  return "M" + Num(cx - h) + " " + Num(cy - h) + "H" + Num(cx + h) + "V" + Num(cy + h) + "H" + Num(cx - h) + "Z";
}

}  // namespace

CompileResult CompileArtwork(std::string_view svgText, const CompileOptions& options) {
  CompileResult result;
  const bool special = !options.specialPicture.empty();
  if (special && options.id.find("_special") == std::string::npos) {
    result.error = "a special artwork needs an id containing \"_special\" (got \"" + options.id + "\")";
    return result;
  }
  std::string pictureBase64;
  if (special) {
    const platform::Image picture = platform::ImageCodec::Decode(options.specialPicture);
    if (picture.width != 512 || picture.height != 512) {
      result.error = "the special picture must be a 512 x 512 PNG or JPEG image";
      return result;
    }
    const bool png = options.specialPicture.size() > 4 && options.specialPicture[1] == 'P' && options.specialPicture[2] == 'N';
    pictureBase64 = std::string(png ? "image/png" : "image/jpeg") + ";base64," + platform::Base64::Encode(options.specialPicture);
  }
  const platform::VectorScene scene = platform::ParseSvg(svgText);
  if (!scene.Ok()) {
    result.error = "the SVG parser refused the drawing: " + scene.error;
    return result;
  }
  std::unordered_map<const platform::VectorNode*, std::string> ids;
  for (const auto& [id, node] : scene.nodeIds) ids.emplace(node.get(), id);
  std::vector<Item> items;
  Collect(*scene.root, Mat3(1.0f), false, ids, items);

  // Fit into the 512 × 512 view box, centred.
  Bounds frame;
  if (options.fitContent || scene.viewport.width <= 0 || scene.viewport.height <= 0) {
    for (const Item& item : items)
      for (const auto& c : item.shape.contours)
        for (const auto& s : c.segments) frame.Add(s.p0), frame.Add(s.p1), frame.Add(s.p2), frame.Add(s.p3);
    if (!frame.Empty()) {
      const float margin = 0.04f * std::max(frame.x1 - frame.x0, frame.y1 - frame.y0);
      frame = {frame.x0 - margin, frame.y0 - margin, frame.x1 + margin, frame.y1 + margin};
    }
  } else {
    const auto& v = scene.viewport;
    frame = {v.x, v.y, v.x + v.width, v.y + v.height};
  }
  if (frame.Empty() || frame.x1 - frame.x0 <= 0 || frame.y1 - frame.y0 <= 0) {
    result.error = "the drawing has no filled shapes";
    return result;
  }
  const float scale = static_cast<float>(ARTWORK_SIZE) / std::max(frame.x1 - frame.x0, frame.y1 - frame.y0);
  const Vec2 offset{(static_cast<float>(ARTWORK_SIZE) - (frame.x1 - frame.x0) * scale) / 2 - frame.x0 * scale,
                    (static_cast<float>(ARTWORK_SIZE) - (frame.y1 - frame.y0) * scale) / 2 - frame.y0 * scale};
  const Mat3 fit = platform::AffineTranslate(offset) * platform::AffineScale({scale, scale});
  for (Item& item : items) BakeTransform(item.shape, fit);

  // Regions and line shapes in drawing order.
  std::vector<Region> regions;
  std::vector<VectorShape> lines;
  for (Item& item : items) {
    VectorShape& shape = item.shape;
    if (item.line) {
      lines.push_back(shape);
      continue;
    }
    if (shape.pathProps.stroke && shape.pathProps.stroke->color.a > 0) {
      VectorShape outline = shape;
      outline.fill = {};
      lines.push_back(std::move(outline));
    }
    if (shape.fill.IsGradient() && shape.fill.gradient->stops.empty()) {
      result.error = "a gradient has no colour stops to average";
      return result;
    }
    if (shape.fill.kind == platform::FillKind::None || (shape.fill.IsSolid() && shape.fill.color.a <= 0)) continue;
    if (options.flattenGradients && shape.fill.IsGradient())
      shape.fill = platform::VectorFill::Solid(RegionColor(shape.fill), shape.fill.rule);
    if (shape.contours.empty() || shape.contours[0].segments.size() <= 1) continue;
    // Magenta marks labels; a drawing's own magenta becomes the nearest colour that is not.
    if (shape.fill.IsSolid() && IsMagenta(shape.fill.color)) shape.fill.color = Color(254 / 255.0f, 0, 1, 1);
    Region region;
    region.shape = shape;
    region.shape.pathProps.stroke.reset();
    region.area = FillArea(region.shape);
    region.box = BoundsOf(region.area);
    region.palette = IsPaletteColor(RegionColor(region.shape.fill));
    regions.push_back(std::move(region));
  }
  if (regions.empty()) {
    result.error = "the drawing has no filled shapes";
    return result;
  }
  result.ownLineLayer = !lines.empty();

  // What covers each region: later regions, then all line art (drawn over every region).
  std::vector<ClipperLib::Paths> lineAreas;
  std::vector<Box> lineBoxes;
  for (const VectorShape& line : lines) {
    ClipperLib::Paths area;
    if (line.fill.kind != platform::FillKind::None) area = FillArea(line);
    // The game draws strokes at 0.8 of their width.
    if (line.pathProps.stroke) {
      ClipperLib::Paths stroke = StrokeArea(line, line.pathProps.stroke->halfThickness * 0.8);
      area.insert(area.end(), stroke.begin(), stroke.end());
    }
    lineBoxes.push_back(BoundsOf(area));
    lineAreas.push_back(std::move(area));
  }
  const double outlineHalf = result.ownLineLayer ? 0 : options.lineWidth * 0.8 / 2;
  std::vector<bool> fullyVisible(regions.size(), true);
  for (size_t i = 0; i < regions.size(); ++i) {
    std::vector<const ClipperLib::Paths*> covers;
    for (size_t j = i + 1; j < regions.size(); ++j)
      if (regions[j].box.Overlaps(regions[i].box)) covers.push_back(&regions[j].area);
    for (size_t j = 0; j < lineAreas.size(); ++j)
      if (lineBoxes[j].Overlaps(regions[i].box)) covers.push_back(&lineAreas[j]);
    regions[i].visible = Subtract(regions[i].area, covers);
    if (!covers.empty()) fullyVisible[i] = AreaOf(regions[i].visible) >= AreaOf(regions[i].area) * 0.9999;
  }

  // Write the artwork.
  std::string defs, colour, lineArt, preview, finished;
  int gradients = 0;
  std::vector<Color> palette;
  for (size_t i = 0; i < regions.size(); ++i) {
    Region& region = regions[i];
    std::string marker;
    if (region.palette) {
      Pole pole = PoleOfInaccessibility(region.visible);
      const double radius = pole.distance - outlineHalf;
      if (radius < MIN_LABEL_RADIUS) {
        region.shape.fill = platform::VectorFill::Solid(Color::Black(), region.shape.fill.rule);
        region.palette = false;
        ++result.lineColoured;
      } else {
        marker = "<path fill=\"#FF00FF\" d=\"" + MarkerPath(pole.x, pole.y, std::min(MAX_LABEL_SIZE, radius * 1.4)) + "\"/>\n";
        ++result.labelled;
        const Color c = RegionColor(region.shape.fill);
        if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
      }
    }
    const std::string element = ShapeElement(region.shape, "", &defs, &gradients);
    colour += element + "\n" + marker;
    finished += element + "\n";
    if (region.palette) {
      VectorShape paper = region.shape;
      paper.fill = platform::VectorFill::Solid(Color::White(), region.shape.fill.rule);
      preview += ShapeElement(paper, "", nullptr, nullptr) + "\n";
    } else {
      preview += element + "\n";
    }
    if (!result.ownLineLayer) {
      VectorShape outline;
      outline.pathProps.stroke = platform::VectorStroke{Color::Black(), static_cast<float>(options.lineWidth / 2),
                                                        platform::LineCap::Round, platform::LineJoin::Round, 4};
      if (fullyVisible[i]) outline.contours = region.shape.contours;
      lineArt += ShapeElement(outline, fullyVisible[i] ? "" : PathDataOf(region.visible), nullptr, nullptr) + "\n";
    }
  }
  if (result.ownLineLayer)
    for (const VectorShape& line : lines) lineArt += ShapeElement(line, "", &defs, &gradients) + "\n";
  result.regions = static_cast<int>(regions.size());
  result.paletteSize = static_cast<int>(palette.size());

  std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  head += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 512 512\" "
         "width=\"512\" height=\"512\">\n";
  const std::string tail = "<g id=\"lines\"><g>\n" + lineArt + "</g></g>\n</svg>\n";
  const std::string defsText = defs.empty() ? "" : "<defs>\n" + defs + "</defs>\n";
  result.previewSvg = head + defsText + "<g id=\"colors\">\n" + preview + "</g>\n" + tail;
  result.finishedSvg = head + defsText + "<g id=\"colors\">\n" + finished + "</g>\n" + tail;
  std::string svg = head;
  if (special)
    svg += "<g id=\"special\"><image width=\"512\" height=\"512\" xlink:href=\"data:" + pictureBase64 +
           "\"/></g>\n";
  svg += defsText + "<g id=\"colors\">\n" + colour + "</g>\n" + tail;
  result.svg = std::move(svg);
  return result;
}

}  // namespace artwork
