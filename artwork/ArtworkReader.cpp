#include "artwork/ArtworkReader.h"

#include <algorithm>

#include "platform/vector/Vector.h"
#include "artwork/ArtworkText.h"

namespace artwork {
namespace {

platform::Rect BoxOf(const platform::VectorShape& shape) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& c : shape.contours)
    for (const auto& s : c.segments)
      for (platform::Vec2 p : {s.p0, s.p1, s.p2, s.p3})
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  if (x1 < x0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void Visit(const platform::VectorNode& node, ReadArtwork& art, bool& lastWasMarker) {
  for (const auto& shape : node.shapes) {
    if (!shape) continue;
    if (shape->fill.IsSolid() && IsMagenta(shape->fill.color)) {
      ReadMarker marker;
      marker.region = art.regions.empty() ? -1 : art.regions.back().id;
      marker.afterMarker = lastWasMarker;
      marker.box = BoxOf(*shape);
      if (!art.regions.empty() && !lastWasMarker && art.regions.back().marker < 0)
        art.regions.back().marker = static_cast<int>(art.markers.size());
      art.markers.push_back(marker);
      lastWasMarker = true;
      continue;
    }
    lastWasMarker = false;
    if (shape->fill.kind == platform::FillKind::None) continue;  // not a region; skipped without an id
    ReadRegion region;
    region.id = static_cast<int>(art.regions.size());
    region.color = RegionColor(shape->fill);
    region.shape = shape;
    region.transform = node.transform;
    const bool drawable = !shape->contours.empty() && shape->contours[0].segments.size() > 1;
    if (drawable && IsPaletteColor(region.color)) {
      auto it = std::find(art.palette.begin(), art.palette.end(), region.color);
      region.colorId = static_cast<int>(it - art.palette.begin());
      if (it == art.palette.end()) art.palette.push_back(region.color);
    }
    art.regions.push_back(std::move(region));
  }
  for (const auto& child : node.children)
    if (child) Visit(*child, art, lastWasMarker);
}

}  // namespace

ReadArtwork ReadCompiledArtwork(std::string_view svgText, const std::string& id) {
  ReadArtwork art;
  art.scene = platform::ParseSvg(svgText);
  if (!art.scene.Ok()) {
    art.error = "the SVG parser refuses it: " + art.scene.error;
    return art;
  }
  art.special = id.find("_special") != std::string::npos;
  art.colorIndex = art.special ? 1 : 0;
  art.lineIndex = art.colorIndex + 1;
  const auto& children = art.scene.root->children;
  if (static_cast<int>(children.size()) <= art.lineIndex) {
    art.error = "the root has " + std::to_string(children.size()) + " top-level groups, needs " +
                std::to_string(art.lineIndex + 1) + " (" + (art.special ? "special layer, " : "") + "colours, lines)";
    return art;
  }
  bool lastWasMarker = false;
  Visit(*children[static_cast<size_t>(art.colorIndex)], art, lastWasMarker);
  return art;
}

}  // namespace artwork
