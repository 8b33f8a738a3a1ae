#include "artwork/ArtworkChecker.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

#include "artwork/ArtworkCompiler.h"
#include "artwork/ArtworkCoverage.h"
#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/ArtworkReader.h"
#include "artwork/ArtworkText.h"
#include "artwork/ColorDifference.h"
#include "platform/core/ParallelFor.h"
#include "platform/io/IO.h"

namespace artwork {
namespace {

// The view box must read as the game's character scan reads it: viewBox="x y w h", four
// numbers with single spaces, and be 0 0 512 512.
void CheckViewBox(std::string_view text, std::vector<std::string>& problems) {
  const size_t at = text.find("viewBox=\"");
  if (at == std::string_view::npos) {
    problems.emplace_back("no viewBox=\"...\" attribute");
    return;
  }
  const size_t start = at + 9, end = text.find('"', start);
  const std::string_view value = text.substr(start, end == std::string_view::npos ? 0 : end - start);
  float numbers[4];
  size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t stop = i < 3 ? value.find(' ', pos) : value.size();
    const std::string_view part = value.substr(pos,
                                               stop == std::string_view::npos ? std::string_view::npos : stop - pos);
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), numbers[i]);
    if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || stop == std::string_view::npos) {
      problems.push_back("view box \"" + std::string(value) + "\" is not four numbers separated by single spaces");
      return;
    }
    pos = stop + 1;
  }
  if (numbers[0] != 0 || numbers[1] != 0 || numbers[2] != VIEW_BOX_SIZE || numbers[3] != VIEW_BOX_SIZE)
    problems.push_back("view box \"" + std::string(value) + "\" is not \"0 0 512 512\"");
}

bool IsIdentity(const platform::Mat3& m) { return m == platform::Mat3(1.0f); }

void CheckInnerTransforms(const platform::VectorNode& node, std::vector<std::string>& problems) {
  if (!node.children.empty() && !IsIdentity(node.transform)) {
    problems.emplace_back(
        "a group inside the colour group has a transform (the game applies only a shape's own node transform)");
    return;
  }
  for (const auto& child : node.children)
    if (child) CheckInnerTransforms(*child, problems);
}

void CheckSpecialLine(std::string_view text, std::vector<std::string>& problems) {
  size_t lineStart = 0;
  for (int i = 0; i < 2 && lineStart != std::string_view::npos; ++i) {
    lineStart = text.find('\n', lineStart);
    if (lineStart != std::string_view::npos) ++lineStart;
  }
  if (lineStart == std::string_view::npos) {
    problems.emplace_back("special artwork has no third line");
    return;
  }
  const std::string_view line = text.substr(lineStart, text.find('\n', lineStart) - lineStart);
  const size_t comma = line.find(',');
  const size_t quote = comma == std::string_view::npos ? comma : line.find('"', comma + 1);
  if (comma == std::string_view::npos || quote == std::string_view::npos) {
    problems.emplace_back("special artwork's third line holds no picture data reference");
    return;
  }
  const auto bytes = platform::Base64::Decode(line.substr(comma + 1, quote - comma - 1));
  const platform::Image image = bytes ? platform::ImageCodec::Decode(*bytes) : platform::Image{};
  if (image.width != 512 || image.height != 512)
    problems.emplace_back("special artwork's picture is not a readable 512 x 512 PNG or JPEG image");
}

void CheckStructure(const ReadArtwork& art, std::string_view svgText, std::vector<std::string>& problems) {
  const auto& root = *art.scene.root;
  CheckInnerTransforms(*root.children[static_cast<size_t>(art.colorIndex)], problems);
  if (root.children[static_cast<size_t>(art.lineIndex)]->children.empty())
    problems.emplace_back("the line-art group has no child group");
  if (art.special && !art.pictureLayer) problems.emplace_back("special artwork has no picture layer before its groups");
  if (art.special) CheckSpecialLine(svgText, problems);
  if (art.regions.empty()) problems.emplace_back("the colour group has no regions");
  if (static_cast<int>(art.regions.size()) > MAX_REGIONS)
    problems.push_back(std::to_string(art.regions.size()) + " regions, more than " + std::to_string(MAX_REGIONS));
  if (art.palette.empty()) problems.emplace_back("no region has a palette colour");
  if (static_cast<int>(art.palette.size()) > MAX_PALETTE)
    problems.push_back(std::to_string(art.palette.size()) + " palette colours, more than " +
                       std::to_string(MAX_PALETTE));
}

// Shapes, and regions, one worker takes at the least: fewer do not pay for a thread.
constexpr size_t SHAPES_PER_WORKER = 32;

// Areas as the game draws them: regions by their own node transform, lines by the one line
// transform. A line's whole area (its stroke widened) is built only for the checks that clip
// by it: the quick test needs no more than its fill and its stroke's centre lines.
struct DrawnAreas {
  std::vector<ClipperLib::Paths> regions, lines;
  std::vector<Box> regionBoxes, lineBoxes;
  std::vector<ClipperLib::Paths> lineFills;
  std::vector<std::vector<StrokeLine>> strokes;
  std::vector<double> strokeHalfWidths;  ///< view-box units, as drawn; 0 without a stroke
  std::vector<Box> lineReaches;          ///< holds all that the line covers, built or not
};

Box Grown(const Box& box, ClipperLib::cInt by) { return {box.x0 - by, box.y0 - by, box.x1 + by, box.y1 + by}; }

DrawnAreas AreasOf(const ReadArtwork& art) {
  DrawnAreas d;
  const size_t regions = art.regions.size(), lines = art.lines.size(), shapes = regions + lines;
  d.regions.resize(regions), d.regionBoxes.resize(regions);
  d.lines.resize(lines), d.lineBoxes.resize(lines), d.lineFills.resize(lines), d.strokes.resize(lines);
  d.strokeHalfWidths.resize(lines), d.lineReaches.resize(lines);
  platform::ParallelFor(shapes, platform::WorkersFor(shapes, SHAPES_PER_WORKER), [&](size_t k) {
    if (k < regions) {
      platform::VectorShape shape = *art.regions[k].shape;
      BakeTransform(shape, art.regions[k].transform);
      d.regions[k] = FillArea(shape);
      d.regionBoxes[k] = BoundsOf(d.regions[k]);
      return;
    }
    const size_t j = k - regions;
    platform::VectorShape shape = *art.lines[j];
    BakeTransform(shape, art.lineTransform);
    if (shape.fill.kind != platform::FillKind::None) d.lineFills[j] = FillArea(shape);
    Box reach = BoundsOf(d.lineFills[j]);
    if (shape.pathProps.stroke) {
      d.strokes[j] = StrokeLines(shape);
      d.strokeHalfWidths[j] = shape.pathProps.stroke->halfThickness * LINE_STROKE_FACTOR;
      ClipperLib::Paths centres;
      for (const StrokeLine& line : d.strokes[j]) centres.push_back(line.points);
      const Box stroke = Grown(BoundsOf(centres), ClipperLib::cInt(std::ceil(d.strokeHalfWidths[j] * CLIP_SCALE)) + 2);
      if (!BoundsOf(centres).Empty())
        reach = reach.Empty() ? stroke
                              : Box{std::min(reach.x0, stroke.x0), std::min(reach.y0, stroke.y0),
                                    std::max(reach.x1, stroke.x1), std::max(reach.y1, stroke.y1)};
    }
    d.lineReaches[j] = reach;
  });
  return d;
}

// Builds the whole areas of the lines `wanted` marks (all when it is empty), as LineArea draws them.
void BuildLineAreas(DrawnAreas& d, const std::vector<char>& wanted = {}) {
  std::vector<size_t> build;
  for (size_t j = 0; j < d.lines.size(); ++j)
    if (wanted.empty() || wanted[j]) build.push_back(j);
  platform::ParallelFor(build.size(), platform::WorkersFor(build.size(), SHAPES_PER_WORKER), [&](size_t k) {
    const size_t j = build[k];
    d.lines[j] = d.lineFills[j];
    const ClipperLib::Paths stroke = StrokeAreaOf(d.strokes[j], d.strokeHalfWidths[j]);
    d.lines[j].insert(d.lines[j].end(), stroke.begin(), stroke.end());
    d.lineBoxes[j] = BoundsOf(d.lines[j]);
  });
}

void CheckMarkers(const ReadArtwork& art, const DrawnAreas& areas, std::vector<std::string>& problems) {
  for (size_t k = 0; k < art.markers.size(); ++k) {
    const ReadMarker& marker = art.markers[k];
    const std::string name = "marker " + std::to_string(k);
    if (marker.region < 0) {
      problems.push_back(name + " stands first in the colour group");
      continue;
    }
    if (marker.afterMarker) {
      problems.push_back(name + " follows another marker, not a region");
      continue;
    }
    const ReadRegion& region = art.regions[static_cast<size_t>(marker.region)];
    if (region.colorId < 0)
      problems.push_back(name + " labels region " + std::to_string(region.id) + ", which has no palette colour");
    const platform::Vec2 c = marker.box.Center();
    if (!Contains(areas.regions[static_cast<size_t>(marker.region)], c.x, c.y))
      problems.push_back(name + " lies outside region " + std::to_string(region.id));
  }
}

// Clipper units kept around a region's box when its covers are cut to it: the cut edges then
// lie outside the region, whatever rounding moves them.
constexpr ClipperLib::cInt CROP_MARGIN = ClipperLib::cInt(CLIP_SCALE);

// `area` minus those of `shapes` (from index `first` on) whose boxes meet `near`, each cut to
// `near` first: line art spread over the whole drawing then costs a region only its part.
ClipperLib::Paths SubtractNear(const ClipperLib::Paths& area, const Box& near,
                               const std::vector<ClipperLib::Paths>& shapes, const std::vector<Box>& boxes,
                               size_t first) {
  std::vector<ClipperLib::Paths> cropped;
  for (size_t j = first; j < shapes.size(); ++j)
    if (boxes[j].Overlaps(near)) cropped.push_back(CropToBox(shapes[j], near));
  std::vector<const ClipperLib::Paths*> covers;
  for (const ClipperLib::Paths& cover : cropped)
    if (!cover.empty()) covers.push_back(&cover);
  return Subtract(area, covers);
}

Box AroundRegion(const DrawnAreas& areas, size_t i) { return Grown(areas.regionBoxes[i], CROP_MARGIN); }

// What is left of region i under the later regions.
ClipperLib::Paths UnderLaterRegions(const DrawnAreas& areas, size_t i) {
  return SubtractNear(areas.regions[i], AroundRegion(areas, i), areas.regions, areas.regionBoxes, i + 1);
}

// The part of a palette region the player sees and taps: under later regions and all lines.
ClipperLib::Paths Tappable(const DrawnAreas& areas, size_t i, const ClipperLib::Paths& underRegions) {
  return SubtractNear(underRegions, AroundRegion(areas, i), areas.lines, areas.lineBoxes, 0);
}

// How closely the search for a region's widest circle finds it, view-box units.
constexpr double POLE_PRECISION = 0.1;

// Whether the circle of `radius` around region i's marker lies clear in the region's visible
// part, tested against the shapes near it without clipping. The full search finds a circle
// within its precision of the widest, so it passes every region whose marker has a clear
// circle that much wider than the tap minimum.
bool MarkerClear(const ReadArtwork& art, const DrawnAreas& areas, size_t i, double radius) {
  const int marker = art.regions[i].marker;
  if (marker < 0) return false;
  const platform::Vec2 c = art.markers[static_cast<size_t>(marker)].box.Center();
  const ClipperLib::cInt r = ClipperLib::cInt(std::ceil(radius * CLIP_SCALE)) + 1;
  const Box circle{std::llround(c.x * CLIP_SCALE) - r, std::llround(c.y * CLIP_SCALE) - r,
                   std::llround(c.x * CLIP_SCALE) + r, std::llround(c.y * CLIP_SCALE) + r};
  std::vector<const ClipperLib::Paths*> covers;
  for (size_t j = i + 1; j < areas.regions.size(); ++j)
    if (areas.regionBoxes[j].Overlaps(circle)) covers.push_back(&areas.regions[j]);
  for (size_t j = 0; j < areas.lineFills.size(); ++j) {
    if (!areas.lineReaches[j].Overlaps(circle)) continue;
    if (!areas.lineFills[j].empty()) covers.push_back(&areas.lineFills[j]);
    // Two Clipper units: the widened stroke's corners are rounded to whole units.
    if (areas.strokeHalfWidths[j] > 0 &&
        !LinesFarFrom(areas.strokes[j], c.x, c.y, radius + areas.strokeHalfWidths[j] + 2 / CLIP_SCALE))
      return false;
  }
  return CircleClear(areas.regions[i], covers, c.x, c.y, radius);
}

// What the checks of one palette region found.
struct RegionFinding {
  double radius = 0;               ///< of the widest circle found in its visible part
  ClipperLib::Paths underRegions;  ///< kept for the library rules only
};

// Palette regions too small to tap; under the library rules also the outline coverage of
// their borders. Without `measure` the search for each region's widest circle stops once the
// tap minimum fits (a region whose marker has room around it is not searched at all), and the
// smallest radius is not measured. With `firstOnly` the work stops at the first problem.
void CheckRegions(const ReadArtwork& art, DrawnAreas& areas, CheckRules rules, bool measure, bool firstOnly,
                  ArtworkStats& stats, std::vector<std::string>& problems) {
  // A little slack: the compiler's outlines and rounding to two decimals move edges slightly.
  const double minimum = MIN_LABEL_RADIUS * 0.7;
  const double enough = measure ? std::numeric_limits<double>::infinity() : minimum;
  const bool library = rules == CheckRules::Library;
  const bool quick = !measure && !library;
  const double clearRadius = minimum + POLE_PRECISION + 0.01;  // 0.01: rounding of clipped edges
  std::vector<RegionFinding> findings(art.regions.size());
  std::atomic<bool> failed{false};
  const size_t count = art.regions.size();
  const size_t workers = platform::WorkersFor(count, SHAPES_PER_WORKER);
  // First the quick test; then the lines near the regions it does not pass are widened, and
  // those regions clipped and searched.
  std::vector<char> searched(count, 0);
  for (size_t i = 0; i < count; ++i) searched[i] = art.regions[i].colorId >= 0;
  if (quick) {
    platform::ParallelFor(count, workers, [&](size_t i) {
      if (searched[i] && MarkerClear(art, areas, i, clearRadius)) findings[i].radius = clearRadius, searched[i] = 0;
    });
    std::vector<char> wanted(areas.lines.size(), 0);
    for (size_t i = 0; i < count; ++i)
      if (searched[i])
        for (size_t j = 0; j < wanted.size(); ++j) wanted[j] |= areas.lineReaches[j].Overlaps(AroundRegion(areas, i));
    BuildLineAreas(areas, wanted);
  } else {
    BuildLineAreas(areas);
  }
  platform::ParallelFor(count, workers, [&](size_t i) {
    if (!searched[i] || (firstOnly && failed)) return;
    RegionFinding& finding = findings[i];
    ClipperLib::Paths underRegions = UnderLaterRegions(areas, i);
    finding.radius = PoleOfInaccessibility(Tappable(areas, i, underRegions), POLE_PRECISION, enough).distance;
    if (finding.radius < minimum) failed = true;
    if (library) finding.underRegions = std::move(underRegions);
  });
  stats.smallestRadius = 1e9;
  std::vector<const ClipperLib::Paths*> borders;
  for (size_t i = 0; i < count; ++i) {
    if (art.regions[i].colorId < 0) continue;
    ++stats.regions;
    stats.smallestRadius = std::min(stats.smallestRadius, findings[i].radius);
    if (findings[i].radius < minimum)
      problems.push_back("region " + std::to_string(i) + (art.regions[i].marker < 0 ? " (unlabelled)" : "") +
                         " is below the tap minimum: its visible part holds no circle of radius " +
                         FormatNumber(MIN_LABEL_RADIUS) + " units");
    if (library) borders.push_back(&findings[i].underRegions);
  }
  if (stats.regions == 0) stats.smallestRadius = 0;
  if (!library) return;
  // Outlines are the line art and the regions drawn in a dark line colour.
  std::vector<const ClipperLib::Paths*> outlineParts;
  for (const auto& line : areas.lines) outlineParts.push_back(&line);
  for (size_t i = 0; i < count; ++i)
    if (art.regions[i].colorId < 0 && IsDarkLine(art.regions[i].color)) outlineParts.push_back(&areas.regions[i]);
  stats.outlineCoverage = OutlineCoverage(borders, outlineParts);
  if (stats.outlineCoverage < MIN_OUTLINE_COVERAGE)
    problems.push_back("line art outlines " + FormatNumber(stats.outlineCoverage * 100) +
                       " % of the region borders, fewer than " + FormatNumber(MIN_OUTLINE_COVERAGE * 100) + " %");
}

std::string Percent(double fraction) { return FormatNumber(fraction * 100); }

// The library's quality rules that need no region geometry beyond the union of the regions.
void CheckLibraryRules(const ReadArtwork& art, const DrawnAreas& areas, ArtworkStats& stats,
                       std::vector<std::string>& problems) {
  std::vector<const ClipperLib::Paths*> all, lines;
  for (const auto& r : areas.regions) all.push_back(&r);
  for (const auto& l : areas.lines) lines.push_back(&l);
  stats.uncovered = UncoveredCanvas(UnionOf(all), UnionOf(lines)) / (double(VIEW_BOX_SIZE) * VIEW_BOX_SIZE);
  if (stats.uncovered > MAX_UNCOVERED_CANVAS)
    problems.push_back(Percent(stats.uncovered) + " % of the canvas is covered by no region and can never be coloured");

  std::string firstLight;
  auto lineColour = [&](const platform::Color& c) {
    if (c.a <= 0 || IsDarkLine(c)) return false;
    if (firstLight.empty()) firstLight = ColorHex(c) + " (lightness " + FormatNumber(ToLab(c).l) + ")";
    return true;
  };
  for (const auto& line : art.lines) {
    bool light = line->fill.kind != platform::FillKind::None && lineColour(RegionColor(line->fill));
    if (line->pathProps.stroke) light = lineColour(line->pathProps.stroke->color) || light;
    stats.lightLines += light;
  }
  if (stats.lightLines > 0)
    problems.push_back(std::to_string(stats.lightLines) + " line-art shapes are not dark, the first " + firstLight +
                       "; line art is at most lightness " + FormatNumber(MAX_LINE_LIGHTNESS));

  int closePairs = 0;
  size_t closeI = 0, closeJ = 0;
  for (size_t i = 0; i < art.palette.size(); ++i)
    for (size_t j = i + 1; j < art.palette.size(); ++j) {
      const double d = DeltaE2000(art.palette[i], art.palette[j]);
      closePairs += d < MIN_PALETTE_DELTA_E;
      if (d < stats.closestColours) stats.closestColours = d, closeI = i, closeJ = j;
    }
  if (closePairs > 0)
    problems.push_back(std::to_string(closePairs) +
                       " pairs of palette colours are too close to tell apart, the closest " + std::to_string(closeI) +
                       " " + ColorHex(art.palette[closeI]) + " and " + std::to_string(closeJ) + " " +
                       ColorHex(art.palette[closeJ]) + " (difference " + FormatNumber(stats.closestColours) +
                       ", at least " + FormatNumber(MIN_PALETTE_DELTA_E) + ")");
  if (stats.regions < MIN_LIBRARY_REGIONS)
    problems.push_back(std::to_string(stats.regions) + " regions to colour, fewer than the " +
                       std::to_string(MIN_LIBRARY_REGIONS) + " of the easiest tier");
  if (stats.colours < MIN_LIBRARY_COLOURS)
    problems.push_back(std::to_string(stats.colours) + " palette colours, fewer than the " +
                       std::to_string(MIN_LIBRARY_COLOURS) + " of the easiest tier");
}

// The checks in order of cost; with `firstOnly` they stop at the first that finds a problem.
// `scene`, when given, is the parsed text.
std::vector<std::string> Check(std::string_view svgText, const platform::VectorScene* scene, const std::string& id,
                               CheckRules rules, ArtworkStats* statsOut, bool firstOnly) {
  std::vector<std::string> problems;
  ArtworkStats stats;
  CheckViewBox(svgText, problems);
  if (firstOnly && !problems.empty()) return problems;
  const ReadArtwork art = scene ? ReadCompiledArtwork(*scene, id) : ReadCompiledArtwork(svgText, id);
  if (!art.Ok()) {
    problems.push_back(art.error);
    return problems;
  }
  CheckStructure(art, svgText, problems);
  if (firstOnly && !problems.empty()) return problems;
  DrawnAreas areas = AreasOf(art);
  CheckMarkers(art, areas, problems);
  if (firstOnly && !problems.empty()) return problems;
  stats.colours = static_cast<int>(art.palette.size());
  CheckRegions(art, areas, rules, statsOut != nullptr, firstOnly, stats, problems);
  if (rules == CheckRules::Library) CheckLibraryRules(art, areas, stats, problems);
  if (statsOut) *statsOut = stats;
  return problems;
}

}  // namespace

std::vector<std::string> CheckArtwork(std::string_view svgText, const std::string& id, CheckRules rules,
                                      ArtworkStats* statsOut) {
  return Check(svgText, nullptr, id, rules, statsOut, false);
}

bool FollowsConventions(std::string_view svgText, const std::string& id) {
  return Check(svgText, nullptr, id, CheckRules::Conventions, nullptr, true).empty();
}

bool FollowsConventions(std::string_view svgText, const platform::VectorScene& scene, const std::string& id) {
  return Check(svgText, &scene, id, CheckRules::Conventions, nullptr, true).empty();
}

}  // namespace artwork
