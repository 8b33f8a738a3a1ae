#include "artwork/ArtworkCompiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkCoverage.h"
#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/ArtworkText.h"
#include "artwork/BoxGrid.h"
#include "artwork/ColorDifference.h"
#include "platform/core/ParallelFor.h"
#include "platform/io/IO.h"
#include "platform/vector/Vector.h"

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

struct Region {
  VectorShape shape;
  ClipperLib::Paths area, byRegions, visible;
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
    error = "a special artwork needs an id containing \"" + std::string(SPECIAL_TAG) + "\" (got \"" + options.id +
            "\")";
    return {};
  }
  const platform::Image picture = platform::ImageCodec::Decode(options.specialPicture);
  if (picture.width != VIEW_BOX_SIZE || picture.height != VIEW_BOX_SIZE) {
    error = "the special picture must be a 512 x 512 PNG or JPEG image";
    return {};
  }
  const bool png = options.specialPicture.size() > 4 && options.specialPicture[1] == 'P' &&
                   options.specialPicture[2] == 'N';
  return std::string(png ? "image/png" : "image/jpeg") + ";base64," + platform::Base64::Encode(options.specialPicture);
}

// Scales the box to fill the view box along its longer side, centred along the other.
Mat3 FitTransform(Vec2 lo, Vec2 hi) {
  const Vec2 size = hi - lo;
  const float scale = VIEW_BOX_SIZE / std::max(size.x, size.y);
  const Vec2 offset = (Vec2(VIEW_BOX_SIZE) - size * scale) / 2.0f - lo * scale;
  return platform::AffineTranslate(offset) * platform::AffineScale({scale, scale});
}

void Apply(const Mat3& m, std::vector<Item>& items) {
  for (Item& item : items) {
    BakeTransform(item.shape, m);
    KeepInReach(item.shape);  // what is far outside the view box is drawn along the reach border
  }
}

const ClipperLib::Paths& Canvas() {
  static const ClipperLib::Paths canvas{
      {{0, 0},
       {ClipperLib::cInt(VIEW_BOX_SIZE * CLIP_SCALE), 0},
       {ClipperLib::cInt(VIEW_BOX_SIZE * CLIP_SCALE), ClipperLib::cInt(VIEW_BOX_SIZE * CLIP_SCALE)},
       {0, ClipperLib::cInt(VIEW_BOX_SIZE * CLIP_SCALE)}}};
  return canvas;
}

ClipperLib::Paths OnCanvas(const ClipperLib::Paths& area) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(area, ClipperLib::ptSubject, true);
  clipper.AddPaths(Canvas(), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

// Scales and centres the items into the view box: the drawing's own view box, and with
// `fitContent` what is drawn inside it, with a margin (shapes outside the view box are not
// seen, so they do not count). False when there is nothing to fit.
bool FitIntoViewBox(const platform::VectorScene& scene, const CompileOptions& options, std::vector<Item>& items) {
  platform::PointBounds frame;
  const auto& v = scene.viewport;
  const bool hasViewBox = v.width > 0 && v.height > 0;
  if (hasViewBox) {
    Apply(FitTransform({v.x, v.y}, {v.x + v.width, v.y + v.height}), items);
    if (!options.fitContent) return true;
    for (const Item& item : items) {
      const Box box = BoundsOf(OnCanvas(LineArea(item.shape)));
      if (box.Empty()) continue;
      frame.Add({float(box.x0 / CLIP_SCALE), float(box.y0 / CLIP_SCALE)});
      frame.Add({float(box.x1 / CLIP_SCALE), float(box.y1 / CLIP_SCALE)});
    }
  } else {
    for (const Item& item : items)
      for (const auto& c : item.shape.contours)
        for (const auto& s : c.segments) frame.Add(s.p0), frame.Add(s.p1), frame.Add(s.p2), frame.Add(s.p3);
  }
  if (frame.empty || frame.Size().x <= 0 || frame.Size().y <= 0) return hasViewBox;
  const float margin = 0.04f * std::max(frame.Size().x, frame.Size().y);
  Apply(FitTransform(frame.lo - margin, frame.hi + margin), items);
  return true;
}

// A region of the given fill over `area`; false when the area cannot be a region.
bool MakeRegion(VectorShape shape, const ClipperLib::Paths& area, Region& region) {
  shape.pathProps.stroke.reset();
  if (IsFlat(shape)) return false;
  // Magenta marks labels; a drawing's own magenta becomes the nearest colour that is not.
  if (IsLabelMarker(shape)) shape.fill.color = Color(254 / 255.0f, 0, 1, 1);
  region.area = OnCanvas(area);
  if (region.area.empty()) return false;  // outside the picture: never seen
  region.shape = std::move(shape);
  region.box = BoundsOf(region.area);
  region.palette = IsPaletteColor(RegionColor(region.shape.fill));
  return true;
}

// A coloured stroke as a region of its own, drawn over the shape it outlines.
bool StrokeRegion(const VectorShape& shape, Region& region) {
  const ClipperLib::Paths area = StrokeArea(shape, shape.pathProps.stroke->halfThickness);
  VectorShape filled;
  filled.contours = ContoursOf(area);
  filled.fill = platform::VectorFill::Solid(shape.pathProps.stroke->color, platform::FillRule::EvenOdd);
  return MakeRegion(std::move(filled), area, region);
}

// Regions, and line shapes, one worker takes at the least: fewer do not pay for a thread.
constexpr size_t SHAPES_PER_WORKER = 32;

// What one drawn shape gives, in drawing order: line art, regions, or why the drawing is refused.
struct SortedShape {
  std::vector<VectorShape> lines;
  std::vector<Region> regions;
  std::string error;
};

SortedShape SortShape(Item& item, const CompileOptions& options) {
  SortedShape out;
  VectorShape& shape = item.shape;
  if (shape.fill.IsGradient() && shape.fill.gradient->stops.empty()) {
    out.error = "a gradient has no colour stops to average";
    return out;
  }
  const bool filled = !(shape.fill.kind == platform::FillKind::None ||
                        (shape.fill.IsSolid() && shape.fill.color.a <= 0));
  const bool stroked = shape.pathProps.stroke && shape.pathProps.stroke->color.a > 0;
  const bool darkFill = filled && IsDarkLine(RegionColor(shape.fill));
  const bool darkStroke = stroked && IsDarkLine(shape.pathProps.stroke->color);
  if (item.line && (!filled || darkFill) && (!stroked || darkStroke)) {
    out.lines.push_back(shape);
    return out;
  }
  if (filled) {
    VectorShape fill = shape;
    if (item.line && darkFill) {
      fill.pathProps.stroke.reset();
      out.lines.push_back(std::move(fill));
    } else {
      if (options.flattenGradients && fill.fill.IsGradient())
        fill.fill = platform::VectorFill::Solid(RegionColor(fill.fill), fill.fill.rule);
      bool tangled = false;
      fill.pathProps.stroke.reset();
      ClipperLib::Paths area = FillArea(fill, &tangled);
      if (tangled) {
        out.error = "a shape crosses its own edges more than " + std::to_string(platform::MAX_FILL_CROSSINGS) +
                    " times";
        return out;
      }
      Region region;
      if (MakeRegion(std::move(fill), area, region)) out.regions.push_back(std::move(region));
    }
  }
  if (!stroked) return out;
  if (darkStroke) {
    VectorShape outline = shape;
    outline.fill = {};
    out.lines.push_back(std::move(outline));
  } else if (Region region; StrokeRegion(shape, region)) {
    out.regions.push_back(std::move(region));
  }
  return out;
}

// The drawing's regions and its own line art, in drawing order. Line art is dark: strokes and
// line-layer shapes in a light colour become regions (a thin one then takes the line colour).
// Sets `error` for a gradient without stops and for a tangle: the first shape's in drawing order.
void SortShapes(std::vector<Item>& items, const CompileOptions& options, std::vector<Region>& regions,
                std::vector<VectorShape>& lines, std::string& error) {
  std::vector<SortedShape> sorted(items.size());
  platform::ParallelFor(items.size(), platform::WorkersFor(items.size(), SHAPES_PER_WORKER),
                        [&](size_t k) { sorted[k] = SortShape(items[k], options); });
  for (SortedShape& shape : sorted) {
    if (!shape.error.empty()) {
      error = std::move(shape.error);
      return;
    }
    for (VectorShape& line : shape.lines) lines.push_back(std::move(line));
    for (Region& region : shape.regions) regions.push_back(std::move(region));
  }
}

// Palette colours closer than MIN_PALETTE_DELTA_E read as one: each joins the colour, of
// those covering more of the canvas, that it is close to. Regions of a joined colour take that
// colour as a solid fill (a gradient among them flattens).
void MergeCloseColours(std::vector<Region>& regions) {
  struct Entry {
    Color color;
    double area = 0;
    bool gradient = false;
    int joins = -1;
  };
  std::vector<Entry> entries;
  std::vector<int> entryOf(regions.size(), -1);
  for (size_t i = 0; i < regions.size(); ++i) {
    if (!regions[i].palette) continue;
    const Color c = RegionColor(regions[i].shape.fill);
    const bool gradient = regions[i].shape.fill.IsGradient();
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.gradient == gradient && SameColor(e.color, c); });
    if (it == entries.end()) it = entries.insert(entries.end(), Entry{c, 0, gradient});
    it->area += AreaOf(regions[i].area);
    entryOf[i] = static_cast<int>(it - entries.begin());
  }
  std::vector<size_t> order(entries.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return entries[x].area > entries[y].area; });
  std::vector<size_t> kept;
  for (size_t k : order) {
    for (size_t r : kept)
      // A little over the limit: colours are rounded to bytes when written.
      if (DeltaE2000(entries[k].color, entries[r].color) < MIN_PALETTE_DELTA_E + 0.5) {
        entries[k].joins = static_cast<int>(r);
        break;
      }
    if (entries[k].joins < 0) kept.push_back(k);
  }
  // A colour others join keeps its gradient only when nothing else joins it.
  std::vector<bool> joined(entries.size(), false);
  for (const Entry& e : entries)
    if (e.joins >= 0) joined[static_cast<size_t>(e.joins)] = true;
  auto quantized = [](Color c) {
    auto q = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255) / 255; };
    return Color(q(c.r), q(c.g), q(c.b), q(c.a));
  };
  for (size_t i = 0; i < regions.size(); ++i) {
    if (entryOf[i] < 0) continue;
    const size_t k = static_cast<size_t>(entryOf[i]);
    const size_t target = entries[k].joins >= 0 ? static_cast<size_t>(entries[k].joins) : k;
    if (target == k && !joined[k]) continue;
    regions[i].shape.fill = platform::VectorFill::Solid(quantized(entries[target].color), regions[i].shape.fill.rule);
  }
}

// The areas the line art covers, with their bounding boxes.
struct LineAreas {
  std::vector<ClipperLib::Paths> areas;
  std::vector<Box> boxes;
};

LineAreas AreasOfLines(const std::vector<VectorShape>& lines) {
  LineAreas out;
  out.areas.resize(lines.size()), out.boxes.resize(lines.size());
  platform::ParallelFor(lines.size(), platform::WorkersFor(lines.size(), SHAPES_PER_WORKER), [&](size_t j) {
    out.areas[j] = LineArea(lines[j]);
    out.boxes[j] = BoundsOf(out.areas[j]);
  });
  return out;
}

// For each region what is left of it under the later regions (`byRegions`, where its
// outline runs) and what of that the line art leaves (`visible`, where its label goes); true
// for the regions nothing covers.
std::vector<bool> ComputeVisibleParts(std::vector<Region>& regions, const LineAreas& lines) {
  std::vector<char> fullyVisible(regions.size(), 1);
  std::vector<Box> regionBoxes;
  regionBoxes.reserve(regions.size());
  for (const Region& region : regions) regionBoxes.push_back(region.box);
  const BoxGrid regionGrid(regionBoxes), lineGrid(lines.boxes);
  platform::ParallelFor(regions.size(), platform::WorkersFor(regions.size(), SHAPES_PER_WORKER), [&](size_t i) {
    std::vector<const ClipperLib::Paths*> covers, lineCovers;
    for (size_t j : regionGrid.Overlapping(regions[i].box, i + 1)) covers.push_back(&regions[j].area);
    for (size_t j : lineGrid.Overlapping(regions[i].box)) lineCovers.push_back(&lines.areas[j]);
    regions[i].byRegions = Subtract(regions[i].area, covers);
    regions[i].visible = Subtract(regions[i].byRegions, lineCovers);
    if (!covers.empty()) fullyVisible[i] = AreaOf(regions[i].byRegions) >= AreaOf(regions[i].area) * 0.9999;
  });
  return std::vector<bool>(fullyVisible.begin(), fullyVisible.end());
}

// Whether the drawing's own line art outlines its regions well enough to stand alone.
bool OutlinesTheRegions(const std::vector<Region>& regions, const LineAreas& lines) {
  if (lines.areas.empty()) return false;
  std::vector<const ClipperLib::Paths*> cover, borders;
  for (const auto& a : lines.areas) cover.push_back(&a);
  for (const Region& r : regions) {
    if (r.palette) borders.push_back(&r.byRegions);
    else if (IsDarkLine(RegionColor(r.shape.fill))) cover.push_back(&r.area);
  }
  return OutlinesWell(borders, cover);
}

// The elements of the colour group (with markers), of the preview and finished colour groups,
// and of the line art.
struct Groups {
  std::string defs, colour, preview, finished, lineArt;
  int gradients = 0;
};

// The marker of a palette region at the pole of its visible part; a region too small for one
// is given the line colour instead (and is no palette region any more).
std::string PlaceMarker(Region& region, const Pole& pole, double outlineHalf, std::vector<Color>& palette,
                        CompileResult& result) {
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

// A region's elements in each group, written on a worker.
struct RegionText {
  std::string colour, preview, lineArt, defs;
};

RegionText WriteRegion(const Region& region, int gradientId, bool fullyVisible, const CompileOptions& options,
                       bool ownLineLayer) {
  RegionText t;
  const std::string pathData = PathDataOf(region.shape.contours);
  t.colour = ShapeElement(region.shape, pathData, &t.defs, &gradientId);
  if (options.looks && region.palette) {
    VectorShape paper;
    paper.pathProps = region.shape.pathProps;
    paper.fill = platform::VectorFill::Solid(Color::White(), region.shape.fill.rule);
    t.preview = ShapeElement(paper, pathData, nullptr, nullptr);
  }
  if (ownLineLayer) return t;
  VectorShape outline;
  outline.pathProps.stroke = platform::VectorStroke{Color::Black(), static_cast<float>(options.lineWidth / 2),
                                                    platform::LineCap::Round, platform::LineJoin::Round, 4};
  std::string outlineData;
  if (!fullyVisible) {
    outlineData = PathDataOf(region.byRegions);
  } else if (std::all_of(region.shape.contours.begin(), region.shape.contours.end(),
                         [](const platform::BezierContour& c) { return c.closed; })) {
    outlineData = pathData;
  } else {
    outline.contours = region.shape.contours;
    for (auto& contour : outline.contours) contour.closed = true;  // a fill closes an open path; so does its outline
  }
  t.lineArt = ShapeElement(outline, outlineData, nullptr, nullptr);
  return t;
}

Groups WriteGroups(std::vector<Region>& regions, const std::vector<bool>& fullyVisible,
                   const std::vector<VectorShape>& lines, const CompileOptions& options, CompileResult& result) {
  Groups g;
  std::vector<Color> palette;
  const double outlineHalf = result.ownLineLayer ? 0 : options.lineWidth * LINE_STROKE_FACTOR / 2;
  // The poles of the palette regions' visible parts, each on its own: the slow part.
  std::vector<Pole> poles(regions.size());
  platform::ParallelFor(regions.size(), platform::WorkersFor(regions.size(), SHAPES_PER_WORKER), [&](size_t i) {
    if (regions[i].palette) poles[i] = PoleOfInaccessibility(regions[i].visible);
  });
  // Markers and palette in drawing order, and each gradient's number as the writing in order
  // would give it; then the elements on workers.
  std::vector<std::string> markers(regions.size());
  std::vector<int> regionGradients(regions.size()), lineGradients(lines.size());
  for (size_t i = 0; i < regions.size(); ++i) {
    if (regions[i].palette) markers[i] = PlaceMarker(regions[i], poles[i], outlineHalf, palette, result);
    regionGradients[i] = g.gradients;
    g.gradients += regions[i].shape.fill.IsGradient();
  }
  for (size_t j = 0; j < lines.size(); ++j) {
    lineGradients[j] = g.gradients;
    g.gradients += lines[j].fill.IsGradient();
  }
  std::vector<RegionText> texts(regions.size());
  platform::ParallelFor(regions.size(), platform::WorkersFor(regions.size(), SHAPES_PER_WORKER), [&](size_t i) {
    texts[i] = WriteRegion(regions[i], regionGradients[i], fullyVisible[i], options, result.ownLineLayer);
  });
  std::vector<RegionText> lineTexts(lines.size());
  platform::ParallelFor(lines.size(), platform::WorkersFor(lines.size(), SHAPES_PER_WORKER), [&](size_t j) {
    lineTexts[j].lineArt = ShapeElement(lines[j], "", &lineTexts[j].defs, &lineGradients[j]);
  });
  size_t colour = 0, lineArt = 0;
  for (size_t i = 0; i < regions.size(); ++i) colour += texts[i].colour.size() + 1 + markers[i].size();
  for (const RegionText& t : texts) lineArt += t.lineArt.size() + 1;
  for (const RegionText& t : lineTexts) lineArt += t.lineArt.size() + 1;
  g.colour.reserve(colour), g.lineArt.reserve(lineArt);
  for (size_t i = 0; i < regions.size(); ++i) {
    const RegionText& t = texts[i];
    g.defs += t.defs;
    g.colour.append(t.colour).append("\n").append(markers[i]);
    if (options.looks) {
      g.finished.append(t.colour).append("\n");
      g.preview.append(regions[i].palette ? t.preview : t.colour).append("\n");
    }
    if (!result.ownLineLayer) g.lineArt.append(t.lineArt).append("\n");
  }
  for (const RegionText& t : lineTexts) g.defs += t.defs, g.lineArt.append(t.lineArt).append("\n");
  result.paletteSize = static_cast<int>(palette.size());
  return g;
}

// One document: the head, the special picture when there is one, the gradients, the colour
// group and the line art.
std::string Document(const std::string& pictureBase64, const std::string& defs, const std::string& colours,
                     const std::string& lineArt) {
  static constexpr std::string_view HEAD =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 512 512\" "
      "width=\"512\" height=\"512\">\n";
  static constexpr std::string_view PICTURE_HEAD =
      "<g id=\"special\"><image width=\"512\" height=\"512\" xlink:href=\"data:";
  std::string svg;
  svg.reserve(HEAD.size() + PICTURE_HEAD.size() + pictureBase64.size() + defs.size() + colours.size() + lineArt.size() +
              128);
  svg += HEAD;
  if (!pictureBase64.empty()) svg.append(PICTURE_HEAD).append(pictureBase64).append("\"/></g>\n");
  if (!defs.empty()) svg.append("<defs>\n").append(defs).append("</defs>\n");
  svg.append("<g id=\"colors\">\n").append(colours).append("</g>\n");
  svg.append("<g id=\"lines\"><g>\n").append(lineArt).append("</g></g>\n</svg>\n");
  return svg;
}

// The three documents in the group order: [special picture,] colours, lines.
void Assemble(const Groups& g, const std::string& pictureBase64, bool looks, CompileResult& result) {
  if (looks) {
    result.previewSvg = Document("", g.defs, g.preview, g.lineArt);
    result.finishedSvg = Document("", g.defs, g.finished, g.lineArt);
  }
  result.svg = Document(pictureBase64, g.defs, g.colour, g.lineArt);
}

}  // namespace

CompileResult CompileArtwork(std::string_view svgText, const CompileOptions& options) {
  return CompileArtwork(platform::ParseSvg(svgText), options);
}

CompileResult CompileArtwork(const platform::VectorScene& scene, const CompileOptions& options) {
  CompileResult result;
  const std::string pictureBase64 = SpecialPicture(options, result.error);
  if (!result.Ok()) return result;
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
    result.error = "the drawing has " + std::to_string(regions.size()) + " regions, more than " +
                   std::to_string(MAX_REGIONS);
    return result;
  }
  if (options.mergeColours) MergeCloseColours(regions);
  const LineAreas lineAreas = AreasOfLines(lines);
  const std::vector<bool> fullyVisible = ComputeVisibleParts(regions, lineAreas);
  result.ownLineLayer = OutlinesTheRegions(regions, lineAreas);
  const Groups groups = WriteGroups(regions, fullyVisible, lines, options, result);
  if (options.limitPalette && result.paletteSize > MAX_PALETTE) {
    result.error = "the drawing has " + std::to_string(result.paletteSize) + " palette colours, more than " +
                   std::to_string(MAX_PALETTE);
    return result;
  }
  result.regions = static_cast<int>(regions.size());
  Assemble(groups, pictureBase64, options.looks, result);
  return result;
}

}  // namespace artwork
