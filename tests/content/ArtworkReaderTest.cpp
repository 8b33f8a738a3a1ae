// The one reader of artworks: what the game's import, the checker and the inspector see.
#include <gtest/gtest.h>

#include "artwork/ArtworkReader.h"

namespace {

using artwork::ReadCompiledArtwork;
using artwork::ReadMode;

std::string Svg(const std::string& groups) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\">" + groups + "</svg>";
}

// Red square, its marker, a gradient, a shape without fill, a flat red line, a blue square.
const std::string COLOURS =
    "<g><defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#fff\"/><stop offset=\"1\" stop-color=\"#fff\"/>"
    "</linearGradient></defs>"
    "<path fill=\"#f00\" d=\"M0 0H10V10H0Z\"/><path fill=\"#f0f\" d=\"M4 4H6V6H4Z\"/>"
    "<path fill=\"url(#g)\" d=\"M20 0H30V10H20Z\"/><path fill=\"none\" stroke=\"#000\" d=\"M0 0L9 9\"/>"
    "<path fill=\"#f00\" d=\"M0 50L10 50\"/><g><path fill=\"#00f\" d=\"M40 0H50V10H40Z\"/></g></g>";

TEST(ArtworkReader, RegionIdsColourIdsAndMarkersPerMode) {
  const auto basic = ReadCompiledArtwork(Svg(COLOURS + "<g><g/></g>"), "x");
  ASSERT_TRUE(basic.Ok()) << basic.error;
  // Ids skip the marker and the unfilled shape; the flat line is a region without a colour;
  // a gradient counts by the mean of its stops even when that is white.
  std::vector<int> colourIds;
  for (const auto& r : basic.regions) colourIds.push_back(r.colorId);
  EXPECT_EQ(colourIds, (std::vector<int>{0, 1, -1, 2}));
  ASSERT_EQ(basic.markers.size(), 1u);
  EXPECT_EQ(basic.markers[0].region, 0);
  EXPECT_EQ(basic.regions[0].marker, 0);
  EXPECT_EQ(basic.palette.size(), 3u);

  // Freestyle: the same regions under the same ids (the gradient too), no palette, no markers.
  const auto freestyle = ReadCompiledArtwork(Svg(COLOURS + "<g><g/></g>"), "x", ReadMode::Freestyle);
  ASSERT_EQ(freestyle.regions.size(), basic.regions.size());
  for (size_t i = 0; i < basic.regions.size(); ++i) EXPECT_EQ(freestyle.regions[i].color, basic.regions[i].color);
  EXPECT_TRUE(freestyle.markers.empty());
  EXPECT_TRUE(freestyle.palette.empty());
}

TEST(ArtworkReader, GroupOrderAndLineTransform) {
  const std::string picture = "<g><image width=\"512\" height=\"512\"/></g>";
  const std::string colours = "<g><path fill=\"#f00\" d=\"M0 0H10V10H0Z\"/></g>";
  const std::string lines =
      "<g><g transform=\"translate(1 0)\"><path stroke=\"#000\" d=\"M0 0L5 5\"/></g>"
      "<g transform=\"translate(2 0)\"><path stroke=\"#000\" d=\"M0 0L5 0\"/></g></g>";
  // A special artwork's picture group comes first, in both modes.
  const auto special = ReadCompiledArtwork(Svg(picture + colours + lines), "sun_special");
  ASSERT_TRUE(special.Ok()) << special.error;
  EXPECT_EQ(special.colorIndex, 1);
  EXPECT_EQ(special.regions.size(), 1u);
  EXPECT_EQ(special.lines.size(), 2u);
  // All line art takes the transform of the line group's second child.
  EXPECT_FLOAT_EQ(special.lineTransform[2][0], 2.0f);
  const auto freestyle = ReadCompiledArtwork(Svg(picture + colours + lines), "sun_special", ReadMode::Freestyle);
  EXPECT_EQ(freestyle.colorIndex, 1);
  EXPECT_EQ(freestyle.regions.size(), 1u);
  // A special id over two groups has no picture layer: it reads as a basic artwork.
  const auto twoGroups = ReadCompiledArtwork(Svg(colours + lines), "sun_special");
  ASSERT_TRUE(twoGroups.Ok()) << twoGroups.error;
  EXPECT_FALSE(twoGroups.pictureLayer);
  EXPECT_EQ(twoGroups.colorIndex, 0);
  EXPECT_EQ(twoGroups.regions.size(), 1u);

  // A missing line group is an error, but the regions are still read.
  const auto noLines = ReadCompiledArtwork(Svg(colours), "x");
  EXPECT_FALSE(noLines.Ok());
  EXPECT_FALSE(noLines.hasLineGroup);
  EXPECT_EQ(noLines.regions.size(), 1u);
}

}  // namespace
