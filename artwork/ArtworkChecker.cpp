#include "artwork/ArtworkChecker.h"

#include <charconv>

#include "platform/io/IO.h"
#include "artwork/ArtworkCompiler.h"
#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/ArtworkReader.h"
#include "artwork/ArtworkText.h"

namespace artwork {
namespace {

// The view box must read as the game's character scan reads it: viewBox="x y w h", four
// numbers with single spaces, and be 0 0 512 512.
void CheckViewBox(std::string_view text, std::vector<std::string>& problems) {
  const size_t at = text.find("viewBox=\"");
  if (at == std::string_view::npos) {
    problems.push_back("no viewBox=\"...\" attribute");
    return;
  }
  const size_t start = at + 9, end = text.find('"', start);
  const std::string_view value = text.substr(start, end == std::string_view::npos ? 0 : end - start);
  float numbers[4];
  size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t stop = i < 3 ? value.find(' ', pos) : value.size();
    const std::string_view part = value.substr(pos, stop == std::string_view::npos ? std::string_view::npos : stop - pos);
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
    problems.push_back("a group inside the colour group has a transform (the game applies only a shape's own node transform)");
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
    problems.push_back("special artwork has no third line");
    return;
  }
  const std::string_view line = text.substr(lineStart, text.find('\n', lineStart) - lineStart);
  const size_t comma = line.find(',');
  const size_t quote = comma == std::string_view::npos ? comma : line.find('"', comma + 1);
  if (comma == std::string_view::npos || quote == std::string_view::npos) {
    problems.push_back("special artwork's third line holds no picture data reference");
    return;
  }
  const auto bytes = platform::Base64::Decode(line.substr(comma + 1, quote - comma - 1));
  const platform::Image image = bytes ? platform::ImageCodec::Decode(*bytes) : platform::Image{};
  if (image.width != 512 || image.height != 512)
    problems.push_back("special artwork's picture is not a readable 512 x 512 PNG or JPEG image");
}

void CheckStructure(const ReadArtwork& art, std::string_view svgText, std::vector<std::string>& problems) {
  const auto& root = *art.scene.root;
  CheckInnerTransforms(*root.children[static_cast<size_t>(art.colorIndex)], problems);
  if (root.children[static_cast<size_t>(art.lineIndex)]->children.empty())
    problems.push_back("the line-art group has no child group");
  if (art.special && !art.pictureLayer) problems.push_back("special artwork has no picture layer before its groups");
  if (art.special) CheckSpecialLine(svgText, problems);
  if (art.regions.empty()) problems.push_back("the colour group has no regions");
  if (static_cast<int>(art.regions.size()) > MAX_REGIONS)
    problems.push_back(std::to_string(art.regions.size()) + " regions, more than " + std::to_string(MAX_REGIONS));
  if (art.palette.empty()) problems.push_back("no region has a palette colour");
  if (static_cast<int>(art.palette.size()) > MAX_PALETTE)
    problems.push_back(std::to_string(art.palette.size()) + " palette colours, more than " + std::to_string(MAX_PALETTE));
}

// Areas as the game draws them: regions by their own node transform, lines by the one line
// transform.
struct DrawnAreas {
  std::vector<ClipperLib::Paths> regions, lines;
  std::vector<Box> regionBoxes, lineBoxes;
};

DrawnAreas AreasOf(const ReadArtwork& art) {
  DrawnAreas d;
  for (const ReadRegion& region : art.regions) {
    platform::VectorShape shape = *region.shape;
    BakeTransform(shape, region.transform);
    d.regions.push_back(FillArea(shape));
    d.regionBoxes.push_back(BoundsOf(d.regions.back()));
  }
  for (const auto& line : art.lines) {
    platform::VectorShape shape = *line;
    BakeTransform(shape, art.lineTransform);
    d.lines.push_back(LineArea(shape));
    d.lineBoxes.push_back(BoundsOf(d.lines.back()));
  }
  return d;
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
    if (region.colorId < 0) problems.push_back(name + " labels region " + std::to_string(region.id) + ", which has no palette colour");
    const platform::Vec2 c = marker.box.Center();
    if (!Contains(areas.regions[static_cast<size_t>(marker.region)], c.x, c.y))
      problems.push_back(name + " lies outside region " + std::to_string(region.id));
  }
}

// Palette regions too small to tap: what is left of them under later regions and lines.
void CheckTapSizes(const ReadArtwork& art, const DrawnAreas& areas, std::vector<std::string>& problems) {
  for (size_t i = 0; i < art.regions.size(); ++i) {
    if (art.regions[i].colorId < 0) continue;
    std::vector<const ClipperLib::Paths*> covers;
    for (size_t j = i + 1; j < art.regions.size(); ++j)
      if (areas.regionBoxes[j].Overlaps(areas.regionBoxes[i])) covers.push_back(&areas.regions[j]);
    for (size_t j = 0; j < areas.lines.size(); ++j)
      if (areas.lineBoxes[j].Overlaps(areas.regionBoxes[i])) covers.push_back(&areas.lines[j]);
    const Pole pole = PoleOfInaccessibility(Subtract(areas.regions[i], covers), 0.1);
    // A little slack: the compiler's outlines and rounding to two decimals move edges slightly.
    if (pole.distance < MIN_LABEL_RADIUS * 0.7)
      problems.push_back("region " + std::to_string(i) + (art.regions[i].marker < 0 ? " (unlabelled)" : "") +
                         " is below the tap minimum: its visible part holds no circle of radius " +
                         FormatNumber(MIN_LABEL_RADIUS) + " units");
  }
}

}  // namespace

std::vector<std::string> CheckArtwork(std::string_view svgText, const std::string& id) {
  std::vector<std::string> problems;
  CheckViewBox(svgText, problems);
  const ReadArtwork art = ReadCompiledArtwork(svgText, id);
  if (!art.Ok()) {
    problems.push_back(art.error);
    return problems;
  }
  CheckStructure(art, svgText, problems);
  const DrawnAreas areas = AreasOf(art);
  CheckMarkers(art, areas, problems);
  CheckTapSizes(art, areas, problems);
  return problems;
}

}  // namespace artwork
