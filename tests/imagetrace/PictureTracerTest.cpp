// Pictures to artworks: the three kinds of picture a player brings, checked as the game
// would see the result.
#include <gtest/gtest.h>

#include <cmath>

#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkGeometry.h"
#include "artwork/ArtworkReader.h"
#include "imagetrace/ImageTrace.h"
#include "platform/io/ImageCodec.h"
#include "tests/support/PictureFixtures.h"

namespace {

using imagetrace::Detail;

// The span only points into text, so the string must outlive every use of it.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct Fixture {
  const char* name;
  std::vector<uint8_t> bytes;
  // The number of colours asked for: an upper limit on the palette, not an exact size.
  int colours;
  Detail detail;
  double aspect;  ///< height / width of the picture
};

std::vector<Fixture> Fixtures() {
  const std::string flat = fixtures::FlatDrawingSvg();
  return {
      {"flat drawing (SVG)", {flat.begin(), flat.end()}, 16, Detail::Medium, 0.75},
      {"photo-like gradients (PNG)", platform::ImageCodec::EncodePng(fixtures::PhotoLike(480, 360, 7)), 8,
       Detail::Medium, 0.75},
      {"noisy scan (JPEG)", fixtures::EncodeJpeg(fixtures::NoisyScan(400, 400, 11), 80), 6, Detail::Low, 1.0},
  };
}

// How many regions cover each point of a grid over the picture: every one must be covered
// exactly once (no gap, no overlap). The picture is centred in the view box.
void ExpectPlanarPartition(const artwork::ReadArtwork& art, double aspect, const char* name) {
  // Each region becomes a filled area plus its bounding box, at the same index in both lists.
  std::vector<ClipperLib::Paths> areas;
  std::vector<artwork::Box> boxes;
  for (const auto& region : art.regions) {
    // Works on a copy, so baking the transform into the points leaves the artwork as it was read.
    // Once baked, all areas share the view box's coordinates and can be compared.
    platform::VectorShape shape = *region.shape;
    artwork::BakeTransform(shape, region.transform);
    areas.push_back(artwork::FillArea(shape));
    boxes.push_back(artwork::BoundsOf(areas.back()));
  }
  const double size = artwork::VIEW_BOX_SIZE;
  // The longer side fills the view box and the shorter one is centred. With an aspect of 0.75, w
  // is the full size, h is 0.75 of it, and y0 is an eighth of the size.
  const double w = aspect <= 1 ? size : size / aspect, h = aspect <= 1 ? size * aspect : size;
  const double x0 = (size - w) / 2, y0 = (size - h) / 2;
  // That makes 160 * 160 = 25,600 sample points; a sliver thinner than their spacing can slip
  // between them.
  constexpr int GRID = 160;
  int gaps = 0, overlaps = 0;
  for (int j = 0; j < GRID; ++j)
    for (int i = 0; i < GRID; ++i) {
      // Inset by a unit: the picture's edge may round by a working pixel.
      const double x = x0 + 1 + (w - 2) * (i + 0.37) / GRID, y = y0 + 1 + (h - 2) * (j + 0.61) / GRID;
      // The boxes are in Clipper's scaled integers, while Contains takes plain view box units, so
      // both forms of the point are needed. The box test comes first and spares the polygon test
      // for regions that are nowhere near.
      const auto cx = ClipperLib::cInt(x * artwork::CLIP_SCALE), cy = ClipperLib::cInt(y * artwork::CLIP_SCALE);
      int covered = 0;
      for (size_t r = 0; r < areas.size(); ++r)
        if (cx >= boxes[r].x0 && cx <= boxes[r].x1 && cy >= boxes[r].y0 && cy <= boxes[r].y1 &&
            artwork::Contains(areas[r], x, y))
          ++covered;
      // Each point adds at most one to either count: a point under three regions is still one
      // overlap.
      gaps += covered == 0;
      overlaps += covered > 1;
    }
  EXPECT_EQ(gaps, 0) << name;
  EXPECT_EQ(overlaps, 0) << name;
}

TEST(PictureTracer, FixturesBecomeArtworksThatPassTheChecksAndCoverThePictureOnce) {
  for (const Fixture& f : Fixtures()) {
    const auto result = imagetrace::ArtworkFromPicture(f.bytes, "picture", {f.colours, f.detail}, nullptr);
    ASSERT_TRUE(result.Ok()) << f.name << ": " << result.error;
    const std::string& svg = result.artwork.svg;
    EXPECT_EQ(artwork::CheckArtwork(svg, "picture"), std::vector<std::string>{}) << f.name;
    const artwork::ReadArtwork art = artwork::ReadCompiledArtwork(svg, "picture");
    ASSERT_TRUE(art.Ok()) << f.name << ": " << art.error;
    EXPECT_LE(int(art.palette.size()), f.colours) << f.name;
    EXPECT_GE(art.palette.size(), 2u) << f.name;
    // Every region was big enough for the compiler to number it: none fell back to the line colour.
    EXPECT_EQ(result.artwork.lineColoured, 0) << f.name;
    EXPECT_EQ(result.artwork.labelled, result.artwork.regions) << f.name;
    ExpectPlanarPartition(art, f.aspect, f.name);
    // Compared as text, so even a change in the order of regions or in how a number is written
    // fails.
    const auto again = imagetrace::ArtworkFromPicture(f.bytes, "picture", {f.colours, f.detail}, nullptr);
    EXPECT_EQ(again.artwork.svg, svg) << f.name << ": the same input gave another artwork";
  }
}

TEST(PictureTracer, FlatDrawingKeepsItsOwnColours) {
  // The string behind the span is a temporary that lives until the end of this statement, which is
  // long enough for the call. The empty braces ask for the default options.
  const auto result = imagetrace::ArtworkFromPicture(Bytes(fixtures::FlatDrawingSvg()), "flat", {}, nullptr);
  ASSERT_TRUE(result.Ok()) << result.error;
  const auto art = artwork::ReadCompiledArtwork(result.artwork.svg, "flat");
  ASSERT_TRUE(art.Ok()) << art.error;
  ASSERT_EQ(art.palette.size(), fixtures::FLAT_COLOURS.size());
  for (uint32_t known : fixtures::FLAT_COLOURS) {
    // Unpacks 0xRRGGBB: 0xFF8000 gives 1, 128 / 255 = 0.502 and 0. The tolerance of 0.03 is a
    // little under 8 steps of 255.
    const float r = float(known >> 16) / 255, g = float((known >> 8) & 255) / 255, b = float(known & 255) / 255;
    const bool found = std::any_of(art.palette.begin(), art.palette.end(), [&](const platform::Color& c) {
      return std::abs(c.r - r) < 0.03f && std::abs(c.g - g) < 0.03f && std::abs(c.b - b) < 0.03f;
    });
    EXPECT_TRUE(found) << std::hex << known;
  }
}

TEST(PictureTracer, DetailChoosesHowManyRegionsAPhotoGets) {
  const platform::Image photo = fixtures::PhotoLike(960, 720, 3);
  int previous = 0;
  // The levels must stay in rising order, since each count is compared with the one before.
  // Starting from 0 also makes the lowest level give at least one region.
  for (auto [detail, most] : {std::pair{Detail::Low, 150}, {Detail::Medium, 400}, {Detail::High, 1000}}) {
    const auto traced = imagetrace::TracePicture(photo, {16, detail}, nullptr);
    // The counts are ceilings a detailed photo reaches; each level keeps more than the last.
    EXPECT_LE(traced.regions, most);
    EXPECT_GT(traced.regions, previous);
    previous = traced.regions;
  }
}

TEST(PictureTracer, ProgressRisesToTheEndAndAFalseAnswerCancels) {
  const std::vector<uint8_t> png = platform::ImageCodec::EncodePng(fixtures::PhotoLike(200, 150, 5));
  std::vector<float> seen;
  const auto done = imagetrace::ArtworkFromPicture(png, "p", {}, [&](float f) {
    seen.push_back(f);
    return true;
  });
  ASSERT_TRUE(done.Ok()) << done.error;
  ASSERT_FALSE(seen.empty());
  // Equal neighbours pass: progress may repeat a value but not fall.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 1.0f);
  // The callback says yes stopAt times and then no. With 0 the first call already cancels; if the
  // full run made 10 calls, the second round answers yes five times and cancels on the sixth.
  for (size_t stopAt : {size_t(0), seen.size() / 2}) {
    size_t calls = 0;
    const auto cancelled = imagetrace::ArtworkFromPicture(png, "p", {}, [&](float) { return calls++ < stopAt; });
    EXPECT_TRUE(cancelled.cancelled) << stopAt;
    // Cancelling is reported by its own flag and not as an error, so a caller that looks only at
    // error would miss it.
    EXPECT_TRUE(cancelled.error.empty());
    EXPECT_TRUE(cancelled.artwork.svg.empty());
  }
}

}  // namespace
