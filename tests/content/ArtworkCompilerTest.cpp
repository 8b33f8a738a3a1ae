#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkCompiler.h"
#include "artwork/ArtworkCoverage.h"
#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/ArtworkReader.h"
#include "artwork/ArtworkText.h"
#include "artwork/ColorDifference.h"
#include "platform/io/ImageCodec.h"

namespace {

using artwork::CompileArtwork;
using artwork::ReadCompiledArtwork;

std::string Svg(const std::string& viewBox, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + viewBox + "\">" + body + "</svg>";
}

artwork::CompileResult Compile(const std::string& svg, artwork::CompileOptions options = {}) {
  if (options.id.empty()) options.id = "fixture";
  return CompileArtwork(svg, options);
}

platform::Rect BoundsOf(const platform::VectorShape& shape, const platform::Mat3& m) {
  platform::VectorShape copy = shape;
  artwork::BakeTransform(copy, m);
  const artwork::Box b = artwork::BoundsOf(artwork::FillArea(copy));
  const double s = artwork::CLIP_SCALE;
  return {float(b.x0 / s), float(b.y0 / s), float((b.x1 - b.x0) / s), float((b.y1 - b.y0) / s)};
}

// Nested group transforms end up in the coordinates, scaled from a 100-unit view box to 512.
TEST(ArtworkCompiler, BakesTransformsAndFitsTheViewBox) {
  const auto result = Compile(
      Svg("0 0 100 100",
          "<g transform=\"translate(10 10)\"><g transform=\"scale(2)\">"
          "<rect width=\"20\" height=\"20\" fill=\"#cc3333\"/></g></g>"
          "<rect x=\"60\" y=\"60\" width=\"30\" height=\"30\" fill=\"#3366cc\" transform=\"rotate(0)\"/>"));
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_NE(result.svg.find("viewBox=\"0 0 512 512\""), std::string::npos);
  const auto art = ReadCompiledArtwork(result.svg, "fixture");
  ASSERT_TRUE(art.error.empty()) << art.error;
  ASSERT_EQ(art.regions.size(), 2u);
  const platform::Rect first = BoundsOf(*art.regions[0].shape, art.regions[0].transform);
  EXPECT_NEAR(first.x, 51.2, 0.05);
  EXPECT_NEAR(first.width, 204.8, 0.05);
  const platform::Rect second = BoundsOf(*art.regions[1].shape, art.regions[1].transform);
  EXPECT_NEAR(second.x, 307.2, 0.05);
  for (const auto& r : art.regions) EXPECT_EQ(r.transform, platform::Mat3(1.0f));
  EXPECT_TRUE(artwork::CheckArtwork(result.svg, "fixture").empty());
}

// Region and colour ids read back as the game numbers them: markers use no id, palette in
// order of first appearance, black and white regions outside the palette, a drawn magenta kept
// as a region.
TEST(ArtworkCompiler, IdsAndColourIdsFollowDrawingOrder) {
  const auto result = Compile(Svg("0 0 512 512",
                                  "<rect x=\"0\" y=\"0\" width=\"200\" height=\"200\" fill=\"#2a9d8f\"/>"
                                  "<rect x=\"250\" y=\"0\" width=\"200\" height=\"200\" fill=\"#000000\"/>"
                                  "<rect x=\"0\" y=\"250\" width=\"200\" height=\"200\" fill=\"#e76f51\"/>"
                                  "<rect x=\"250\" y=\"250\" width=\"100\" height=\"100\" fill=\"#2a9d8f\"/>"
                                  "<rect x=\"400\" y=\"250\" width=\"100\" height=\"100\" fill=\"#ffffff\"/>"
                                  "<rect x=\"400\" y=\"400\" width=\"100\" height=\"100\" fill=\"#ff00ff\"/>"));
  ASSERT_TRUE(result.Ok()) << result.error;
  const auto art = ReadCompiledArtwork(result.svg, "fixture");
  ASSERT_EQ(art.regions.size(), 6u);
  const int expected[] = {0, -1, 1, 0, -1, 2};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(art.regions[i].id, int(i));
    EXPECT_EQ(art.regions[i].colorId, expected[i]) << "region " << i;
    EXPECT_EQ(art.regions[i].marker >= 0, expected[i] >= 0) << "region " << i;
  }
  EXPECT_EQ(result.paletteSize, 3);
  EXPECT_EQ(result.labelled, 4);
  EXPECT_EQ(art.markers.size(), 4u);
}

// A region half covered by a later one is labelled in the part that stays visible, and the
// label fits the largest free circle there.
TEST(ArtworkCompiler, MarkerSitsInTheVisiblePart) {
  const auto result = Compile(Svg("0 0 512 512",
                                  "<rect x=\"0\" y=\"0\" width=\"512\" height=\"512\" fill=\"#f4a261\"/>"
                                  "<rect x=\"0\" y=\"0\" width=\"400\" height=\"512\" fill=\"#264653\"/>"));
  ASSERT_TRUE(result.Ok()) << result.error;
  const auto art = ReadCompiledArtwork(result.svg, "fixture");
  ASSERT_EQ(art.markers.size(), 2u);
  const auto& under = art.markers[0];
  EXPECT_EQ(under.region, 0);
  const platform::Vec2 c = under.box.Center();
  EXPECT_GT(c.x, 400);  // in the 112-unit strip left visible
  EXPECT_LE(under.box.width, 112 * 0.75);
  EXPECT_TRUE(artwork::CheckArtwork(result.svg, "fixture").empty());
}

TEST(ArtworkCompiler, SliverTakesTheLineColour) {
  const auto result = Compile(Svg("0 0 512 512",
                                  "<rect x=\"0\" y=\"0\" width=\"300\" height=\"300\" fill=\"#8ab17d\"/>"
                                  "<rect x=\"350\" y=\"10\" width=\"1\" height=\"300\" fill=\"#e9c46a\"/>"));
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.lineColoured, 1);
  EXPECT_EQ(result.labelled, 1);
  const auto art = ReadCompiledArtwork(result.svg, "fixture");
  ASSERT_EQ(art.regions.size(), 2u);
  EXPECT_EQ(art.regions[1].colorId, -1);
  EXPECT_EQ(art.regions[1].color, platform::Color::Black());
  EXPECT_TRUE(artwork::CheckArtwork(result.svg, "fixture").empty());
}

// A drawing's own line layer becomes the line art; without one, outlines are drawn.
TEST(ArtworkCompiler, LineArtFromLayerOrOutlines) {
  const std::string colour = "<g id=\"color\"><circle cx=\"36\" cy=\"36\" r=\"30\" fill=\"#FCEA2B\"/></g>";
  const auto withLayer = Compile(Svg("0 0 72 72", colour + "<g id=\"line\"><circle cx=\"36\" cy=\"36\" r=\"30\" "
                                                           "fill=\"none\" stroke=\"#000\" stroke-width=\"2\"/></g>"));
  ASSERT_TRUE(withLayer.Ok()) << withLayer.error;
  EXPECT_TRUE(withLayer.ownLineLayer);
  const auto withoutLayer = Compile(Svg("0 0 72 72", colour));
  ASSERT_TRUE(withoutLayer.Ok());
  EXPECT_FALSE(withoutLayer.ownLineLayer);
  for (const auto* r : {&withLayer, &withoutLayer}) {
    const auto art = ReadCompiledArtwork(r->svg, "fixture");
    ASSERT_EQ(art.regions.size(), 1u);  // the stroked circle of the line layer is no region
    const auto& lines = art.scene.root->children[1];
    ASSERT_EQ(lines->children.size(), 1u);
    EXPECT_EQ(lines->children[0]->shapes.size() + lines->children[0]->children.size(), 1u);
    EXPECT_TRUE(artwork::CheckArtwork(r->svg, "fixture").empty());
  }
}

TEST(ArtworkCompiler, SpecialArtworkCarriesItsPicture) {
  platform::Image picture{512, 512, std::vector<uint8_t>(512 * 512 * 4, 200)};
  artwork::CompileOptions options;
  options.id = "sun_special";
  const auto png = platform::ImageCodec::EncodePng(picture);
  options.specialPicture.assign(png.begin(), png.end());
  const auto result = Compile(Svg("0 0 512 512", "<circle cx=\"256\" cy=\"256\" r=\"200\" fill=\"#e76f51\"/>"),
                              options);
  ASSERT_TRUE(result.Ok()) << result.error;
  const auto art = ReadCompiledArtwork(result.svg, "sun_special");
  EXPECT_EQ(art.colorIndex, 1);
  ASSERT_EQ(art.regions.size(), 1u);
  EXPECT_TRUE(artwork::CheckArtwork(result.svg, "sun_special").empty());

  options.id = "sun";
  EXPECT_NE(Compile(Svg("0 0 512 512", "<circle cx=\"256\" cy=\"256\" r=\"200\" fill=\"#e76f51\"/>"), options)
                .error.find("_special"),
            std::string::npos);
}

// One square of side 10 per colour, in rows of 10, the colours picked from an RGB grid so
// that no two look alike (alike ones would merge).
std::string Colours(int count) {
  std::vector<platform::Color> picked;
  for (int r = 0; r < 8 && int(picked.size()) < count; ++r)
    for (int g = 0; g < 8 && int(picked.size()) < count; ++g)
      for (int b = 0; b < 8 && int(picked.size()) < count; ++b) {
        const platform::Color c(r / 7.0f, g / 7.0f, b / 7.0f, 1);
        if (!artwork::IsPaletteColor(c)) continue;
        bool apart = true;
        for (const auto& p : picked) apart = apart && artwork::DeltaE2000(c, p) >= artwork::MIN_PALETTE_DELTA_E + 1;
        if (apart) picked.push_back(c);
      }
  EXPECT_EQ(int(picked.size()), count);
  std::string body;
  for (int i = 0; i < int(picked.size()); ++i)
    body += "<rect x=\"" + std::to_string(i % 10 * 10) + "\" y=\"" + std::to_string(i / 10 * 10) +
            "\" width=\"10\" height=\"10\" fill=\"" + artwork::ColorHex(picked[size_t(i)]) + "\"/>";
  return Svg("0 0 100 100", body);
}

// 301 points around a circle joined by a step of 150: some 45,000 crossings.
std::string Tangle() {
  std::string d;
  for (int i = 0; i < 301; ++i) {
    const double a = 6.283185307 * (i * 150 % 301) / 301.0;
    d += (i ? "L" : "M") + std::to_string(1 + std::cos(a)) + " " + std::to_string(1 + std::sin(a));
  }
  return d + "Z";
}

TEST(ArtworkCompiler, RefusesWhatItCannotConvert) {
  struct Case {
    const char* what;
    std::string svg;
    const char* message;
  };
  const Case cases[] = {
      {"not XML", "<svg><g>", "parser refused"},
      {"strokes only", Svg("0 0 10 10", "<path d=\"M0 0L10 10\" stroke=\"#000\"/>"), "no filled shapes"},
      {"nothing drawn", Svg("0 0 10 10", ""), "no filled shapes"},
      {"not an svg", "<html/>", "parser refused"},
      {"61 colours", Colours(61), "61 palette colours, more than 60"},
      {"a tangle", Svg("0 0 2 2", "<path fill=\"#e76f51\" d=\"" + Tangle() + "\"/>"),
       "crosses its own edges more than"},
      // Shapes are sorted on workers: a tangle among sound shapes still refuses the drawing.
      {"a tangle between two sound shapes",
       Svg("0 0 2 2", "<rect width=\"1\" height=\"1\" fill=\"#2a9d8f\"/><path fill=\"#e76f51\" d=\"" + Tangle() +
                          "\"/><rect x=\"1\" width=\"1\" height=\"1\" fill=\"#264653\"/>"),
       "crosses its own edges more than"},
  };
  for (const Case& c : cases) {
    const auto result = Compile(c.svg);
    EXPECT_FALSE(result.Ok()) << c.what;
    EXPECT_TRUE(result.svg.empty()) << c.what;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << ": " << result.error;
  }
}

// The game compiles a drawing from the parse its check made, and without the looks it does not
// show: the artwork is the same.
TEST(ArtworkCompiler, ADrawingPlayedFromItsParseIsTheSameArtworkWithoutItsLooks) {
  const std::string svg = Svg(
      "0 0 100 100",
      "<defs><linearGradient id=\"s\"><stop offset=\"0\" stop-color=\"#f4a261\"/><stop offset=\"1\" "
      "stop-color=\"#e76f51\"/></linearGradient></defs><rect width=\"60\" height=\"60\" fill=\"url(#s)\"/>"
      "<circle cx=\"60\" cy=\"60\" r=\"30\" fill=\"#2a9d8f\" stroke=\"#264653\" stroke-width=\"2\"/>"
      "<path d=\"M10 90 L40 70\" fill=\"none\" stroke=\"#e9c46a\" stroke-width=\"4\"/>");
  const auto whole = Compile(svg);
  ASSERT_TRUE(whole.Ok()) << whole.error;
  EXPECT_FALSE(whole.previewSvg.empty());
  EXPECT_FALSE(whole.finishedSvg.empty());
  artwork::CompileOptions play;
  play.id = "fixture";
  play.looks = false;
  const auto played = CompileArtwork(platform::ParseSvg(svg), play);
  EXPECT_EQ(played.svg, whole.svg);
  EXPECT_TRUE(played.previewSvg.empty());
  EXPECT_TRUE(played.finishedSvg.empty());
}

// Coordinates far beyond the view box (past Clipper's integer range, or wide enough to make
// the label search grow with them) compile: the part in view keeps its shape, the rest is
// drawn along the border of the reach square.
TEST(ArtworkCompiler, FarCoordinatesStayWithinReach) {
  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
      {"a triangle 4e9 wide", "<path fill=\"#e76f51\" d=\"M0 0L4000000000 50L0 100Z\"/>"},
      {"an ellipse of radius 1e30", "<ellipse fill=\"#e76f51\" cx=\"50\" cy=\"50\" rx=\"1e30\" ry=\"20\"/>"},
      {"float-sized points", "<path fill=\"#e76f51\" d=\"M-3e38 -3e38L3e38 -3e38L3e38 3e38Z\"/>"},
      {"a transform that scales to 1e35",
       "<rect fill=\"#e76f51\" width=\"1\" height=\"1\" transform=\"scale(1e35)\"/>"},
  };
  for (const Case& c : cases) {
    const auto result = Compile(Svg("0 0 100 100", c.body));
    ASSERT_TRUE(result.Ok()) << c.what << ": " << result.error;
    EXPECT_EQ(result.labelled, 1) << c.what;
    const auto art = ReadCompiledArtwork(result.svg, "fixture");
    ASSERT_EQ(art.regions.size(), 1u) << c.what;
    for (const auto& contour : art.regions[0].shape->contours)
      for (const auto& seg : contour.segments)
        for (platform::Vec2 p : {seg.p0, seg.p3}) {
          EXPECT_TRUE(p.x >= artwork::REACH_MIN && p.x <= artwork::REACH_MAX) << c.what << ": x " << p.x;
          EXPECT_TRUE(p.y >= artwork::REACH_MIN && p.y <= artwork::REACH_MAX) << c.what << ": y " << p.y;
        }
  }
  // The visible part keeps its shape: the 4e9 triangle's edge barely slopes inside the square.
  const auto wide = Compile(Svg("0 0 100 100", cases[0].body));
  const auto art = ReadCompiledArtwork(wide.svg, "fixture");
  const platform::Rect box = BoundsOf(*art.regions[0].shape, platform::Mat3(1.0f));
  EXPECT_NEAR(box.y, 0, 0.01);
  EXPECT_NEAR(box.height, 512, 0.01);
}

// What the library rules measure of a compiled drawing.
artwork::ArtworkStats Measure(const artwork::CompileResult& result) {
  artwork::ArtworkStats stats;
  artwork::CheckArtwork(result.svg, "fixture", artwork::CheckRules::Library, &stats);
  return stats;
}

const std::string TWO_SQUARES =
    "<rect x=\"4\" y=\"4\" width=\"30\" height=\"64\" fill=\"#e76f51\"/>"
    "<rect x=\"38\" y=\"4\" width=\"30\" height=\"64\" fill=\"#2a9d8f\"/>";

// Every region border ends up outlined, whatever line art the drawing brings: a stray stroke
// is no line layer, a line layer that outlines only some regions gets the region outlines
// beside it, and a fill drawn from an open path is outlined along its closing edge too.
TEST(ArtworkCompiler, OutlinesEveryRegionBorder) {
  struct Case {
    const char* what;
    std::string body;
    bool ownLineLayer;
  };
  const Case cases[] = {
      {"a stray dark squiggle", TWO_SQUARES + "<path d=\"M10 30q5 5 10 0\" fill=\"none\" stroke=\"#222\"/>", false},
      {"a line layer over one of two squares",
       TWO_SQUARES + "<g id=\"line\"><rect x=\"4\" y=\"4\" width=\"30\" height=\"64\" fill=\"none\" stroke=\"#000\" "
                     "stroke-width=\"2\"/></g>",
       false},
      {"a line layer over both",
       TWO_SQUARES +
           "<g id=\"line\"><rect x=\"4\" y=\"4\" width=\"30\" height=\"64\" fill=\"none\" stroke=\"#000\" "
           "stroke-width=\"2\"/>"
           "<rect x=\"38\" y=\"4\" width=\"30\" height=\"64\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"/></g>",
       true},
      {"a fill of an open path", "<path d=\"M4 60C20 10 50 10 68 60L60 66\" fill=\"#e9c46a\"/>", false},
  };
  for (const Case& c : cases) {
    const auto result = Compile(Svg("0 0 72 72", c.body));
    ASSERT_TRUE(result.Ok()) << c.what << ": " << result.error;
    EXPECT_EQ(result.ownLineLayer, c.ownLineLayer) << c.what;
    EXPECT_GE(Measure(result).outlineCoverage, artwork::MIN_OUTLINE_COVERAGE) << c.what;
  }
}

// Line art is dark: a light stroke, in the colour group or in a line layer, becomes a region
// of its own (one too thin to tap takes the line colour), never a coloured line.
TEST(ArtworkCompiler, LightStrokesBecomeRegions) {
  struct Case {
    const char* what;
    std::string body;
    int regions, palette;
  };
  const Case cases[] = {
      {"a wide light stroke",
       "<circle cx=\"36\" cy=\"36\" r=\"20\" fill=\"#f4a261\" stroke=\"#2a9d8f\" stroke-width=\"6\"/>", 2, 2},
      {"a thin light stroke",
       "<circle cx=\"36\" cy=\"36\" r=\"20\" fill=\"#f4a261\" stroke=\"#2a9d8f\" stroke-width=\"0.2\"/>", 2, 1},
      {"a light line layer",
       "<circle cx=\"36\" cy=\"36\" r=\"20\" fill=\"#f4a261\"/><g id=\"line\"><path d=\"M20 36H52\" stroke=\"#8ab17d\" "
       "stroke-width=\"4\"/></g>",
       2, 2},
      {"a dark stroke", "<circle cx=\"36\" cy=\"36\" r=\"20\" fill=\"#f4a261\" stroke=\"#1d1d1d\" stroke-width=\"2\"/>",
       1, 1},
  };
  for (const Case& c : cases) {
    const auto result = Compile(Svg("0 0 72 72", c.body));
    ASSERT_TRUE(result.Ok()) << c.what << ": " << result.error;
    EXPECT_EQ(result.regions, c.regions) << c.what;
    EXPECT_EQ(result.paletteSize, c.palette) << c.what;
    const auto stats = Measure(result);
    EXPECT_EQ(stats.lightLines, 0) << c.what;
    EXPECT_GE(stats.outlineCoverage, artwork::MIN_OUTLINE_COVERAGE) << c.what;
  }
}

// Fitting to the content looks only at what the view box shows: a stray dot far outside it
// neither shrinks the picture nor becomes a region.
TEST(ArtworkCompiler, FitsContentInsideTheViewBoxOnly) {
  artwork::CompileOptions fit;
  fit.fitContent = true;
  const auto result = Compile(Svg("0 0 100 100",
                                  "<rect x=\"25\" y=\"25\" width=\"50\" height=\"50\" fill=\"#e76f51\"/>"
                                  "<circle cx=\"900\" cy=\"-700\" r=\"3\" fill=\"#264653\"/>"),
                              fit);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.regions, 1);
  const auto art = ReadCompiledArtwork(result.svg, "fixture");
  ASSERT_EQ(art.regions.size(), 1u);
  const platform::Rect box = BoundsOf(*art.regions[0].shape, art.regions[0].transform);
  EXPECT_NEAR(box.width, 512 / 1.08, 0.1);  // the square and its margin fill the view box
  EXPECT_NEAR(box.x, (512 - box.width) / 2, 0.1);
}

// Palette colours that look alike become one (the colour covering more wins); a gradient
// among them flattens to it, a clearly different colour stays.
TEST(ArtworkCompiler, MergesPaletteColoursThatLookAlike) {
  const auto result = Compile(Svg("0 0 100 100",
                                  "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#2b9e91\"/>"
                                  "<stop offset=\"1\" stop-color=\"#2b9e8d\"/></linearGradient></defs>"
                                  "<rect x=\"0\" y=\"0\" width=\"20\" height=\"40\" fill=\"#2c9f8e\"/>"
                                  "<rect x=\"30\" y=\"0\" width=\"60\" height=\"40\" fill=\"#2a9d8f\"/>"
                                  "<rect x=\"0\" y=\"50\" width=\"40\" height=\"40\" fill=\"url(#g)\"/>"
                                  "<rect x=\"50\" y=\"50\" width=\"40\" height=\"40\" fill=\"#e76f51\"/>"));
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.paletteSize, 2);
  const auto art = ReadCompiledArtwork(result.svg, "fixture");
  ASSERT_EQ(art.palette.size(), 2u);
  EXPECT_EQ(artwork::ColorHex(art.palette[0]), "#2A9D8F");
  for (int i : {0, 1, 2}) EXPECT_EQ(art.regions[size_t(i)].colorId, 0) << "region " << i;
  EXPECT_GE(Measure(result).closestColours, artwork::MIN_PALETTE_DELTA_E);
}

TEST(PoleOfInaccessibility, FindsTheCentreOfTheWidestPart) {
  // An L shape: the pole lies in the wide foot, not at the bounding box centre.
  ClipperLib::Path l;
  for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 40}, {20, 40}, {20, 100}, {0, 100}})
    l.push_back({ClipperLib::cInt(x * artwork::CLIP_SCALE), ClipperLib::cInt(y * artwork::CLIP_SCALE)});
  const auto pole = artwork::PoleOfInaccessibility({l}, 0.1);
  EXPECT_NEAR(pole.distance, 20, 0.2);
  EXPECT_NEAR(pole.y, 20, 0.5);
  EXPECT_GT(pole.x, 20);
  EXPECT_EQ(artwork::PoleOfInaccessibility({}).distance, 0);
}

TEST(CropToBox, KeepsWhatCoversTheBoxAndDropsTheRest) {
  auto ring = [](std::initializer_list<std::pair<int, int>> points) {
    ClipperLib::Path path;
    for (auto [x, y] : points)
      path.push_back({ClipperLib::cInt(x * artwork::CLIP_SCALE), ClipperLib::cInt(y * artwork::CLIP_SCALE)});
    return path;
  };
  const ClipperLib::Paths region{ring({{10, 10}, {30, 10}, {30, 30}, {10, 30}})};
  const artwork::Box box{9000, 9000, 31000, 31000};
  const struct {
    const char* what;
    ClipperLib::Paths cover;
  } cases[] = {
      {"inside", {ring({{12, 12}, {20, 12}, {20, 20}})}},
      {"crossing one side", {ring({{-100, 15}, {20, 15}, {20, 25}, {-100, 25}})}},
      {"around the box", {ring({{-500, -500}, {500, -500}, {500, 500}, {-500, 500}})}},
      {"a frame with a hole over the region",
       {ring({{-50, -50}, {90, -50}, {90, 90}, {-50, 90}}), ring({{15, 15}, {15, 25}, {25, 25}, {25, 15}})}},
      {"a wide star through it", {ring({{-400, 20}, {400, 0}, {-400, -20}, {20, 400}, {0, -400}})}},
  };
  for (const auto& c : cases) {
    const double whole = artwork::AreaOf(artwork::Subtract(region, {&c.cover}));
    const ClipperLib::Paths cropped = artwork::CropToBox(c.cover, box);
    EXPECT_NEAR(artwork::AreaOf(artwork::Subtract(region, {&cropped})), whole, 1e-3) << c.what;
    for (const auto& path : cropped)
      for (const auto& p : path)
        EXPECT_TRUE(p.X >= box.x0 && p.X <= box.x1 && p.Y >= box.y0 && p.Y <= box.y1) << c.what;
  }
  EXPECT_TRUE(artwork::CropToBox({ring({{100, 100}, {200, 100}, {200, 200}})}, box).empty()) << "wholly outside";
}

}  // namespace
