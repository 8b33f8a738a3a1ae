/*
 * Turns a parsed SVG scene into the regions, markers, palette and line shapes of an artwork.
 * ReadCompiledArtwork picks the colour and line groups by position, walks the colour group with a
 * Visitor that fills the result in drawing order, and collects the line group flat. The order of
 * the walk matters: region ids, palette positions and the tie between a marker and its region all
 * follow from what came before. Errors are returned as text in the result.
 */
#include "artwork/ArtworkReader.h"

#include <algorithm>

#include "artwork/ArtworkFormat.h"

namespace artwork {
namespace {

// The box spans the control points, so it may be larger than the curve itself. A shape without
// segments leaves the limits inverted and gives an empty rectangle.
platform::Rect BoxOf(const platform::VectorShape& shape) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& c : shape.contours)
    for (const auto& s : c.segments)
      for (platform::Vec2 p : {s.p0, s.p1, s.p2, s.p3})
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  if (x1 < x0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

struct Visitor {
  ReadArtwork& art;
  ReadMode mode;
  // Carried across nodes for the whole walk, so a marker can follow one from an earlier group.
  bool lastWasMarker = false;

  void Marker(const platform::VectorShapePtr& shape) {
    ReadMarker marker;
    marker.region = art.regions.empty() ? -1 : art.regions.back().id;
    marker.afterMarker = lastWasMarker;
    marker.shape = shape;
    marker.box = BoxOf(*shape);
    // This runs before the push, while the size is still the new marker's index. For a region
    // followed by two markers, the region keeps the first, and both name it as theirs. The test
    // for a negative index keeps that link when an unfilled shape stands between the markers.
    if (!art.regions.empty() && !lastWasMarker && art.regions.back().marker < 0)
      art.regions.back().marker = static_cast<int>(art.markers.size());
    art.markers.push_back(std::move(marker));
    lastWasMarker = true;
  }

  // The palette follows the game's colour rule: a solid colour counts unless it is one of the
  // non-palette colours; a gradient always counts, by the mean of its stops.
  int ColorId(const platform::VectorShape& shape, const platform::Color& color) {
    if (mode != ReadMode::Basic || IsFlat(shape)) return -1;
    if (shape.fill.IsSolid() && !IsPaletteColor(color)) return -1;
    // Colours match only when equal, and the position is the id: red, blue, red gives 0, 1, 0.
    auto it = std::find(art.palette.begin(), art.palette.end(), color);
    if (it != art.palette.end()) return static_cast<int>(it - art.palette.begin());
    art.palette.push_back(color);
    return static_cast<int>(art.palette.size()) - 1;
  }

  void Region(const platform::VectorShapePtr& shape, const platform::Mat3& transform) {
    ReadRegion region;
    // The id is the region's index in `art.regions`, so it has to be taken before the push.
    region.id = static_cast<int>(art.regions.size());
    region.color = RegionColor(shape->fill);
    region.colorId = ColorId(*shape, region.color);
    region.shape = shape;
    region.transform = transform;
    art.regions.push_back(std::move(region));
  }

  void Visit(const platform::VectorNode& node) {
    for (const auto& shape : node.shapes) {
      if (!shape) continue;
      if (IsLabelMarker(*shape)) {
        if (mode == ReadMode::Basic) Marker(shape);
        continue;
      }
      // This comes before the fill test, so an unfilled shape also ends a run of markers although
      // it makes no region.
      lastWasMarker = false;
      // Shapes that are no region use no id.
      if (shape->fill.kind == platform::FillKind::None) continue;
      // The node's transform is stored as it stands; the walk does not multiply in those of its
      // parents.
      Region(shape, node.transform);
    }
    for (const auto& child : node.children)
      if (child) Visit(*child);
  }
};

void CollectLines(const platform::VectorNode& node, std::vector<platform::VectorShapePtr>& out) {
  for (const auto& s : node.shapes)
    if (s) out.push_back(s);
  for (const auto& c : node.children)
    if (c) CollectLines(*c, out);
}

// Needs a scene whose root exists, so callers check Ok() first. An index out of range and an empty
// child slot both give null.
const platform::VectorNode* GroupAt(const platform::VectorScene& scene, int index) {
  const auto& top = scene.root->children;
  return index >= 0 && static_cast<size_t>(index) < top.size() ? top[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace

platform::Mat3 LineTransformOf(const platform::VectorNode& lineGroup) {
  const auto& children = lineGroup.children;
  // An empty slot at the chosen position falls through to the identity instead of being
  // dereferenced.
  if (children.size() == 1 && children[0]) return children[0]->transform;
  if (children.size() >= 2 && children[1]) return children[1]->transform;
  return platform::Mat3(1.0f);
}

ReadArtwork ReadCompiledArtwork(std::string_view svgText, const std::string& id, ReadMode mode) {
  return ReadCompiledArtwork(platform::ParseSvg(svgText), id, mode);
}

ReadArtwork ReadCompiledArtwork(const platform::VectorScene& scene, const std::string& id, ReadMode mode) {
  ReadArtwork art;
  art.scene = scene;
  if (!art.scene.Ok()) {
    art.error = "the SVG parser refuses it: " + art.scene.error;
    return art;
  }
  art.special = IsSpecialId(id);
  // This has to be settled before GroupsOf, because a picture layer changes which positions hold
  // the colours and the lines. A special id with only two groups is read with the basic layout.
  art.pictureLayer = art.special && art.scene.root->children.size() >= 3;
  const GroupOrder groups = GroupsOf(art.pictureLayer);
  art.colorIndex = groups.colors;
  art.lineIndex = groups.lines;
  const platform::VectorNode* colors = GroupAt(art.scene, art.colorIndex);
  const platform::VectorNode* lines = GroupAt(art.scene, art.lineIndex);
  art.hasColorGroup = colors != nullptr;
  art.hasLineGroup = lines != nullptr;
  if (colors) Visitor{art, mode}.Visit(*colors);
  if (lines) {
    CollectLines(*lines, art.lines);
    art.lineTransform = LineTransformOf(*lines);
  }
  // This is checked after the reading, so a document with just one of the groups still returns
  // what that group held, along with the error.
  if (!colors || !lines) {
    const size_t count = art.scene.root->children.size();
    art.error = "the root has " + std::to_string(count) + " top-level groups, needs " +
                std::to_string(art.lineIndex + 1) + " (" + (groups.picture >= 0 ? "special layer, " : "") +
                "colours, lines)";
  }
  return art;
}

}  // namespace artwork
