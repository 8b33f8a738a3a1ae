// Drawings of the Open Clip Art Library (public domain; Debian's openclipart-svg). The list
// names the ones that passed our machine rules (they compile, enough numbered regions and
// colours, no embedded photos, not traced from a photo, no clutter of tiny shapes) and then a
// look at their contact sheets.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>

#include "content/PackArtwork.h"
#include "content/Subdivision.h"
#include "platform/io/IO.h"

namespace content {
namespace {

// Subdivided versions carry their style in the id's last word.
const std::pair<const char*, SubdivisionStyle> STYLES[] = {
    {"cells", SubdivisionStyle::Cells}, {"triangles", SubdivisionStyle::Triangles}, {"bands", SubdivisionStyle::Bands}};

std::string Subdivided(const std::string& svg, const std::string& id) {
  SubdivisionOptions options;
  for (const auto& [name, style] : STYLES)
    if (id.ends_with(std::string("_") + name)) options.style = style;
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : id) hash = (hash ^ c) * 1099511628211ull;
  options.seed = hash;
  // 250 to 900 regions: detailed, yet each adds only a few hundred kilobytes to the library.
  options.targetRegions = 250 + static_cast<int>(hash % 650);
  return SubdivideDrawing(svg, id, options);
}

}  // namespace

std::vector<PackArtwork> ClipartArtworks(const std::filesystem::path& root, const std::filesystem::path& list) {
  std::vector<PackArtwork> out;
  const auto text = platform::ReadFile(list);
  if (!text) {
    std::cout << "content: no clip-art list at " << list.filename().string() << "; its artworks are left out\n";
    return out;
  }
  std::istringstream lines(*text);
  std::string line;
  size_t missing = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string file = line.substr(0, tab);
    std::string category = line.substr(tab + 1), style;
    if (const size_t second = category.find('\t'); second != std::string::npos) {
      style = category.substr(second + 1);
      category.resize(second);
    }
    auto svg = platform::ReadFile(root / file);
    if (!svg) {
      ++missing;
      continue;
    }
    PackArtwork art;
    std::string stem = std::filesystem::path(file).stem().string();
    for (char& c : stem) c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    art.id = "clip_" + stem;
    art.category = category;
    art.svg = std::move(*svg);
    art.options.id = art.id;
    art.options.lineWidth = 1.6;
    art.options.flattenGradients = true;
    if (!style.empty()) {
      PackArtwork cut = art;
      cut.id += "_" + style;
      cut.options.id = cut.id;
      cut.options.lineWidth = 1.2;
      cut.prepare = Subdivided;
      out.push_back(std::move(cut));
    }
    out.push_back(std::move(art));
  }
  if (missing)
    std::cout << "content: " << missing << " listed clip-art drawings are not installed; they are left out\n";
  return out;
}

}  // namespace content
