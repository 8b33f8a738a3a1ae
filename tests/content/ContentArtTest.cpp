// The newer generators and the picture-driven subdivision: what they draw compiles, covers
// what it should with no gap between neighbours, and the subdivision keeps the drawing's
// colours and shapes.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <set>

#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkCompiler.h"
#include "artwork/ArtworkCoverage.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/ArtworkReader.h"
#include "content/Drawing.h"
#include "content/EmojiSubject.h"
#include "content/Generators.h"
#include "content/Subdivision.h"

namespace {

using artwork::CLIP_SCALE;

struct Read {
  ClipperLib::Paths covered;  ///< union of every region's fill
  int regions = 0;
  std::set<std::string> colours;
};

std::string Hex(const platform::Color& c) {
  char b[8];
  std::snprintf(b, sizeof b, "#%02X%02X%02X", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                int(std::lround(c.b * 255)));
  return b;
}

// The line art of an artwork, united, as the game draws it.
ClipperLib::Paths LinesOf(const artwork::ReadArtwork& art) {
  std::vector<ClipperLib::Paths> areas;
  for (const auto& line : art.lines) {
    platform::VectorShape shape = *line;
    artwork::BakeTransform(shape, art.lineTransform);
    areas.push_back(artwork::LineArea(shape));
  }
  std::vector<const ClipperLib::Paths*> all;
  for (const auto& a : areas) all.push_back(&a);
  return artwork::UnionOf(all);
}

// Compiles a drawing and reads back the union of its regions.
Read CompileAndRead(const std::string& svg, const std::string& id) {
  artwork::CompileOptions options;
  options.id = id;
  const artwork::CompileResult result = artwork::CompileArtwork(svg, options);
  EXPECT_TRUE(result.Ok()) << id << ": " << result.error;
  const artwork::ReadArtwork art = artwork::ReadCompiledArtwork(result.svg, id);
  Read read;
  ClipperLib::Clipper clipper;
  for (const auto& region : art.regions) {
    platform::VectorShape shape = *region.shape;
    artwork::BakeTransform(shape, region.transform);
    clipper.AddPaths(artwork::FillArea(shape), ClipperLib::ptSubject, true);
    if (region.colorId >= 0) {
      ++read.regions;
      read.colours.insert(Hex(region.color));
    }
  }
  clipper.Execute(ClipperLib::ctUnion, read.covered, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return read;
}

// Area of `a` outside `b`, square view-box units.
double Outside(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
  return artwork::AreaOf(artwork::Subtract(a, {&b}));
}

ClipperLib::Paths Square(double x0, double y0, double x1, double y1) {
  auto p = [](double x, double y) {
    return ClipperLib::IntPoint{std::llround(x * CLIP_SCALE), std::llround(y * CLIP_SCALE)};
  };
  return {{p(x0, y0), p(x1, y0), p(x1, y1), p(x0, y1)}};
}

// A knot's bands meet the cells along long edges at T-junctions, where coordinates rounded to
// hundredths leave hairline slivers: a few square units in all, where a missing piece would be
// tens or hundreds.
constexpr double KNOT_HAIRLINES = 5;

TEST(ContentArt, GeneratedPatternsCoverTheCanvasWithoutGaps) {
  const ClipperLib::Paths canvas = Square(0, 0, 512, 512);
  struct Case {
    const char* name;
    std::string (*generate)(uint64_t);
    int minRegions, maxRegions;
    double maxUncovered = 0.05;  ///< square units
  };
  const Case cases[] = {
      {"penrose", content::GeneratePenrose, 150, 2500},
      {"star", content::GenerateStarPattern, 100, 1500},
      {"easy_mandala", content::GenerateEasyMandala, 60, 150},
      {"bouquet", content::GenerateBouquet, 120, 600},
      {"scene", content::GenerateScene, 100, 800},
      {"knot", content::GenerateCelticKnot, 30, 700, KNOT_HAIRLINES},
  };
  for (const Case& c : cases)
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
      const std::string id = std::string(c.name) + "_" + std::to_string(seed);
      const Read read = CompileAndRead(c.generate(seed), id);
      EXPECT_LT(Outside(canvas, read.covered), c.maxUncovered) << id << " leaves canvas no region covers";
      EXPECT_GE(read.regions, c.minRegions) << id;
      EXPECT_LE(read.regions, c.maxRegions) << id;
      EXPECT_GE(read.colours.size(), 3u) << id;  // the library's least; alike colours are merged
      EXPECT_EQ(c.generate(seed), c.generate(seed)) << id << " is not the same for the same seed";
    }
}

// Larger knots of each layout (panel, rings, hexagon, frame) hold a few hundred regions.
TEST(ContentArt, LargeCelticKnotsCoverTheCanvas) {
  const ClipperLib::Paths canvas = Square(0, 0, 512, 512);
  for (uint64_t seed : {24u, 25u, 26u, 27u}) {
    const std::string id = "knot_" + std::to_string(seed);
    const Read read = CompileAndRead(content::GenerateCelticKnot(seed), id);
    EXPECT_LT(Outside(canvas, read.covered), KNOT_HAIRLINES) << id;
    EXPECT_GE(read.regions, 200) << id;
  }
}

// The shaded picture of a special artwork flattens back into the drawing the player colours:
// the same regions, each near its own colour.
TEST(ContentArt, ShadedDrawingFlattensToTheSameRegions) {
  const std::string flat = content::GenerateStarPattern(3);
  const std::string shaded = content::Drawing::Shaded(flat);
  ASSERT_NE(shaded, flat);
  EXPECT_EQ(shaded.find("fill=\"#"), std::string::npos) << "a flat fill is left";
  artwork::CompileOptions options;
  options.id = "star";
  const artwork::CompileResult plain = artwork::CompileArtwork(flat, options);
  options.flattenGradients = true;
  const artwork::CompileResult fromShaded = artwork::CompileArtwork(shaded, options);
  ASSERT_TRUE(plain.Ok() && fromShaded.Ok()) << plain.error << fromShaded.error;
  const auto a = artwork::ReadCompiledArtwork(plain.svg, "star"),
             b = artwork::ReadCompiledArtwork(fromShaded.svg, "star");
  ASSERT_EQ(a.regions.size(), b.regions.size());
  for (size_t i = 0; i < a.regions.size(); ++i) {
    const platform::Color x = a.regions[i].color, y = b.regions[i].color;
    // The mean of the shades lies a little lighter or darker than the colour itself.
    EXPECT_LT(std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)}), 0.2) << "region " << i;
  }
  // A document without flat fills stays as it is.
  EXPECT_EQ(content::Drawing::Shaded("<svg/>"), "<svg/>");
}

// Gender, age and direction variants of a people emoji show one subject; other subjects stay apart.
TEST(ContentArt, PeopleEmojiVariantsShareTheirSubject) {
  const std::vector<std::vector<std::string>> same = {
      {"cook", "man-cook", "woman-cook"},
      {"biking", "person-biking", "man-biking", "woman-biking"},
      {"running", "person-running-facing-right", "woman-running"},
      {"person", "man", "woman"},
      {"child", "boy", "girl"},
      {"older", "old-man", "old-woman", "older-person"},
      {"royal", "prince", "princess"},
      {"claus", "santa-claus", "mrs-claus", "mx-claus"},
  };
  for (const auto& group : same)
    for (const std::string& name : group) EXPECT_EQ(content::PeopleSubject(name), group[0]) << name;
  EXPECT_NE(content::PeopleSubject("person-walking"), content::PeopleSubject("person-running"));
  EXPECT_NE(content::PeopleSubject("man-red-hair"), content::PeopleSubject("man-curly-hair"));
  EXPECT_EQ(content::PeopleSubject("facing-right"), "facing right");  // nothing to mirror
}

// A red square with a blue disc over it: big enough to be cut into many pieces.
const char* const FIXTURE =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
    "<path fill=\"#D03030\" d=\"M10 10H90V90H10Z\"/>"
    "<path fill=\"#3050C0\" d=\"M50 30A20 20 0 1 1 50 70A20 20 0 1 1 50 30Z\"/>"
    "<path fill=\"#30A040\" d=\"M0 95H100V100H0Z\"/></svg>";

TEST(ContentArt, SubdivisionCutsRegionsIntoSeparatePiecesInShades) {
  const Read source = CompileAndRead(FIXTURE, "fixture");
  for (auto style :
       {content::SubdivisionStyle::Cells, content::SubdivisionStyle::Triangles, content::SubdivisionStyle::Bands}) {
    content::SubdivisionOptions options;
    options.style = style;
    options.targetRegions = 300;
    const std::string svg = content::SubdivideDrawing(FIXTURE, "fixture", options);
    ASSERT_FALSE(svg.empty());
    const Read cut = CompileAndRead(svg, "fixture_cut");
    const int which = static_cast<int>(style);
    EXPECT_LT(Outside(cut.covered, source.covered), 0.05) << which << ": the pieces reach out of the drawing";
    EXPECT_GE(cut.regions, 150) << which;
    EXPECT_LE(cut.regions, 600) << which;
    // Shades of the drawing's own colours: more colours than it had, each near one of them.
    EXPECT_GT(cut.colours.size(), source.colours.size()) << which;
    EXPECT_LE(cut.colours.size(), 3 * source.colours.size()) << which;

    artwork::CompileOptions compile;
    compile.id = "fixture_cut";
    compile.lineWidth = 1.2;
    const artwork::CompileResult result = artwork::CompileArtwork(svg, compile);
    const artwork::ReadArtwork art = artwork::ReadCompiledArtwork(result.svg, "fixture_cut");
    const ClipperLib::Paths lines = LinesOf(art);
    // Nothing of the drawing lost but hair-lines under its outlines, where pieces of two of its
    // regions meet.
    const ClipperLib::Paths seen = artwork::UnionOf({&cut.covered, &lines});
    EXPECT_LT(Outside(source.covered, seen), 0.05) << which;
    // Separate pieces, one connected part each: none lies over another or reaches round a
    // neighbour, and crumbs have joined a neighbour instead of turning into line-coloured dots.
    double summed = 0;
    for (const auto& region : art.regions) {
      platform::VectorShape shape = *region.shape;
      artwork::BakeTransform(shape, region.transform);
      const ClipperLib::Paths fill = artwork::FillArea(shape);
      summed += artwork::AreaOf(fill);
      EXPECT_EQ(std::count_if(fill.begin(), fill.end(), [](const auto& ring) { return ClipperLib::Orientation(ring); }),
                1)
          << which << ": region " << region.id << " is not one connected part";
    }
    EXPECT_NEAR(summed, artwork::AreaOf(cut.covered), 1.0) << which << ": pieces overlap";
    EXPECT_LE(result.lineColoured, result.regions / 50) << which;
    // What the library holds every artwork to: tappable pieces, outlined borders, dark lines.
    const auto problems = artwork::CheckArtwork(result.svg, "fixture_cut", artwork::CheckRules::Library);
    EXPECT_TRUE(problems.empty()) << which << ": " << problems.front();
    // The drawing's own outlines (the disc's edge) are drawn heavier than the cuts' outlines
    // (half a width of 1.2 at the line factor: under half a unit).
    for (int k = 0; k < 12; ++k) {
      const double angle = k * 3.14159265 / 6, r = 102.4;
      for (double offset : {-0.9, 0.9})
        EXPECT_TRUE(
            artwork::Contains(lines, 256 + (r + offset) * std::cos(angle), 256 + (r + offset) * std::sin(angle)))
            << which << ": the disc's edge at " << k << " is drawn thin";
    }
  }
}

TEST(ContentArt, SubdivisionOfAnUnreadableDrawingGivesNothing) {
  EXPECT_EQ(content::SubdivideDrawing("<svg", "broken", {}), "");
  EXPECT_EQ(content::SubdivideDrawing("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"/>", "empty", {}),
            "");
}

}  // namespace
