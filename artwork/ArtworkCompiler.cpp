#include "artwork/ArtworkCompiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/io/IO.h"
#include "platform/vector/Vector.h"
#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkFormat.h"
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


// The special picture as a data URL body ("image/png;base64,..."); empty when there is none.
// Sets `error` when the options cannot make a special artwork.
std::string SpecialPicture(const CompileOptions& options, std::string& error) {
  if (options.specialPicture.empty()) return {};
  if (!IsSpecialId(options.id)) {
    error = "a special artwork needs an id containing \"" + std::string(SPECIAL_TAG) + "\" (got \"" + options.id + "\")";
    return {};
  }
  const platform::Image picture = platform::ImageCodec::Decode(options.specialPicture);
  if (picture.width != VIEW_BOX_SIZE || picture.height != VIEW_BOX_SIZE) {
    error = "the special picture must be a 512 x 512 PNG or JPEG image";
    return {};
  }
  const bool png = options.specialPicture.size() > 4 && options.specialPicture[1] == 'P' && options.specialPicture[2] == 'N';
  return std::string(png ? "image/png" : "image/jpeg") + ";base64," + platform::Base64::Encode(options.specialPicture);
}

// Scales and centres the items into the view box: the drawing's own view box, or its content
// with a margin. False when there is nothing to fit.
bool FitIntoViewBox(const platform::VectorScene& scene, const CompileOptions& options, std::vector<Item>& items) {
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
  if (frame.Empty() || frame.x1 - frame.x0 <= 0 || frame.y1 - frame.y0 <= 0) return false;
  const float scale = VIEW_BOX_SIZE / std::max(frame.x1 - frame.x0, frame.y1 - frame.y0);
  const Vec2 offset{(VIEW_BOX_SIZE - (frame.x1 - frame.x0) * scale) / 2 - frame.x0 * scale,
                    (VIEW_BOX_SIZE - (frame.y1 - frame.y0) * scale) / 2 - frame.y0 * scale};
  const Mat3 fit = platform::AffineTranslate(offset) * platform::AffineScale({scale, scale});
  for (Item& item : items) {
    BakeTransform(item.shape, fit);
    KeepInReach(item.shape);  // what is far outside the view box is drawn along the reach border
  }
  return true;
}

// The drawing's regions and line shapes, in drawing order. Sets `error` for a gradient
// without stops.
void SortShapes(std::vector<Item>& items, const CompileOptions& options, std::vector<Region>& regions,
                std::vector<VectorShape>& lines, std::string& error) {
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
      error = "a gradient has no colour stops to average";
      return;
    }
    if (shape.fill.kind == platform::FillKind::None || (shape.fill.IsSolid() && shape.fill.color.a <= 0)) continue;
    if (options.flattenGradients && shape.fill.IsGradient())
      shape.fill = platform::VectorFill::Solid(RegionColor(shape.fill), shape.fill.rule);
    if (IsFlat(shape)) continue;
    // Magenta marks labels; a drawing's own magenta becomes the nearest colour that is not.
    if (IsLabelMarker(shape)) shape.fill.color = Color(254 / 255.0f, 0, 1, 1);
    Region region;
    region.shape = shape;
    region.shape.pathProps.stroke.reset();
    bool tangled = false;
    region.area = FillArea(region.shape, &tangled);
    if (tangled) {
      error = "a shape crosses its own edges more than " + std::to_string(platform::MAX_FILL_CROSSINGS) + " times";
      return;
    }
    region.box = BoundsOf(region.area);
    region.palette = IsPaletteColor(RegionColor(region.shape.fill));
    regions.push_back(std::move(region));
  }
}

// What is left of each region under the later regions and all line art (drawn over every
// region); true for the regions nothing covers.
std::vector<bool> ComputeVisibleParts(std::vector<Region>& regions, const std::vector<VectorShape>& lines) {
  std::vector<ClipperLib::Paths> lineAreas;
  std::vector<Box> lineBoxes;
  for (const VectorShape& line : lines) {
    lineAreas.push_back(LineArea(line));
    lineBoxes.push_back(BoundsOf(lineAreas.back()));
  }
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
  return fullyVisible;
}

// The elements of the colour group (with markers), of the preview and finished colour groups,
// and of the line art.
struct Groups {
  std::string defs, colour, preview, finished, lineArt;
  int gradients = 0;
};

// The marker of a palette region at the pole of its visible part; a region too small for one
// is given the line colour instead (and is no palette region any more).
std::string PlaceMarker(Region& region, double outlineHalf, std::vector<Color>& palette, CompileResult& result) {
  const Pole pole = PoleOfInaccessibility(region.visible);
  const double radius = pole.distance - outlineHalf;
  if (radius < MIN_LABEL_RADIUS) {
    region.shape.fill = platform::VectorFill::Solid(Color::Black(), region.shape.fill.rule);
    region.palette = false;
    ++result.lineColoured;
    return {};
  }
  ++result.labelled;
  const Color c = RegionColor(region.shape.fill);
  if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
  return "<path fill=\"" + ColorHex(MARKER_COLOR) + "\" d=\"" +
         MarkerPath(pole.x, pole.y, std::min(MAX_LABEL_SIZE, radius * 1.4)) + "\"/>\n";
}

Groups WriteGroups(std::vector<Region>& regions, const std::vector<bool>& fullyVisible,
                   const std::vector<VectorShape>& lines, const CompileOptions& options, CompileResult& result) {
  Groups g;
  std::vector<Color> palette;
  const double outlineHalf = result.ownLineLayer ? 0 : options.lineWidth * LINE_STROKE_FACTOR / 2;
  for (size_t i = 0; i < regions.size(); ++i) {
    Region& region = regions[i];
    const std::string marker = region.palette ? PlaceMarker(region, outlineHalf, palette, result) : "";
    const std::string element = ShapeElement(region.shape, "", &g.defs, &g.gradients);
    g.colour += element + "\n" + marker;
    g.finished += element + "\n";
    if (region.palette) {
      VectorShape paper = region.shape;
      paper.fill = platform::VectorFill::Solid(Color::White(), region.shape.fill.rule);
      g.preview += ShapeElement(paper, "", nullptr, nullptr) + "\n";
    } else {
      g.preview += element + "\n";
    }
    if (!result.ownLineLayer) {
      VectorShape outline;
      outline.pathProps.stroke = platform::VectorStroke{Color::Black(), static_cast<float>(options.lineWidth / 2),
                                                        platform::LineCap::Round, platform::LineJoin::Round, 4};
      if (fullyVisible[i]) outline.contours = region.shape.contours;
      g.lineArt += ShapeElement(outline, fullyVisible[i] ? "" : PathDataOf(region.visible), nullptr, nullptr) + "\n";
    }
  }
  if (result.ownLineLayer)
    for (const VectorShape& line : lines) g.lineArt += ShapeElement(line, "", &g.defs, &g.gradients) + "\n";
  result.paletteSize = static_cast<int>(palette.size());
  return g;
}

// The three documents in the group order: [special picture,] colours, lines.
void Assemble(const Groups& g, const std::string& pictureBase64, CompileResult& result) {
  std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  head += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 512 512\" "
         "width=\"512\" height=\"512\">\n";
  const std::string tail = "<g id=\"lines\"><g>\n" + g.lineArt + "</g></g>\n</svg>\n";
  const std::string defsText = g.defs.empty() ? "" : "<defs>\n" + g.defs + "</defs>\n";
  result.previewSvg = head + defsText + "<g id=\"colors\">\n" + g.preview + "</g>\n" + tail;
  result.finishedSvg = head + defsText + "<g id=\"colors\">\n" + g.finished + "</g>\n" + tail;
  std::string svg = head;
  if (!pictureBase64.empty())
    svg += "<g id=\"special\"><image width=\"512\" height=\"512\" xlink:href=\"data:" + pictureBase64 + "\"/></g>\n";
  svg += defsText + "<g id=\"colors\">\n" + g.colour + "</g>\n" + tail;
  result.svg = std::move(svg);
}

}  // namespace

CompileResult CompileArtwork(std::string_view svgText, const CompileOptions& options) {
  CompileResult result;
  const std::string pictureBase64 = SpecialPicture(options, result.error);
  if (!result.Ok()) return result;
  const platform::VectorScene scene = platform::ParseSvg(svgText);
  if (!scene.Ok()) {
    result.error = "the SVG parser refused the drawing: " + scene.error;
    return result;
  }
  std::unordered_map<const platform::VectorNode*, std::string> ids;
  for (const auto& [id, node] : scene.nodeIds) ids.emplace(node.get(), id);
  std::vector<Item> items;
  Collect(*scene.root, Mat3(1.0f), false, ids, items);
  if (!FitIntoViewBox(scene, options, items)) {
    result.error = "the drawing has no filled shapes";
    return result;
  }
  std::vector<Region> regions;
  std::vector<VectorShape> lines;
  SortShapes(items, options, regions, lines, result.error);
  if (!result.Ok()) return result;
  if (regions.empty()) {
    result.error = "the drawing has no filled shapes";
    return result;
  }
  if (regions.size() > size_t(MAX_REGIONS)) {
    result.error = "the drawing has " + std::to_string(regions.size()) + " regions, more than " + std::to_string(MAX_REGIONS);
    return result;
  }
  result.ownLineLayer = !lines.empty();
  const std::vector<bool> fullyVisible = ComputeVisibleParts(regions, lines);
  const Groups groups = WriteGroups(regions, fullyVisible, lines, options, result);
  if (options.limitPalette && result.paletteSize > MAX_PALETTE) {
    result.error = "the drawing has " + std::to_string(result.paletteSize) + " palette colours, more than " + std::to_string(MAX_PALETTE);
    return result;
  }
  result.regions = static_cast<int>(regions.size());
  Assemble(groups, pictureBase64, result);
  return result;
}

}  // namespace artwork
